#pragma once
// A folder held by descriptor for deleting files named in it. A subfolder is opened without
// following a link and a link named like a file is left alone, so a link planted in the way
// never leads a deletion into another folder.
#include <string>

#include "platform/descriptor.h"

class LinkSafeFolder {
  public:
    enum class Result {
        Done,       // deleted, or the subfolder opened
        Missing,    // nothing has the name
        LeftAlone,  // a link or something else in the way; why says what
        Failed,     // the system refused; why says why
    };

    // The current folder.
    static LinkSafeFolder Current(std::string& why);
    // The subfolder name of this folder; open only when the result is Done.
    LinkSafeFolder subfolder(const std::string& name, Result& result, std::string& why) const;
    // Deletes the file name of this folder.
    Result remove(const std::string& name, std::string& why) const;
    bool isOpen() const { return fd_.isOpen(); }

  private:
    Descriptor fd_;
};
