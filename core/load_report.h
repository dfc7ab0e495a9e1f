#pragma once
// What one load of an outside file left out or replaced, logged as one line when the load
// is over: for each kind of fault how many entries had it and the first few of them. A file
// of a hundred thousand bad entries so costs one log line, and the log keeps its start lines.
#include <cstddef>
#include <string>
#include <vector>

class LoadReport {
  public:
    // file names the load in the line; force logs it even with the Log setting off.
    explicit LoadReport(std::string file, bool force = false);
    LoadReport(const LoadReport&) = delete;
    LoadReport& operator=(const LoadReport&) = delete;
    // Logs the line, unless nothing was noted.
    ~LoadReport();

    // One entry with a fault: noun names the entries ("section"), what says what became of
    // them ("skipped"), entry says which one, for the log (it is cut short and made
    // printable). Entries of one noun and what are counted together.
    void Note(const std::string& noun, const std::string& what, const std::string& entry);

  private:
    // "320status.txt: 2 sections skipped ([a] why; [b] why), 1 section kept (...)", with
    // "first: " before the entries when there were more than are shown.
    std::string Line() const;

    struct Kind {
        std::string noun, what;
        size_t count = 0;
        std::vector<std::string> first;
    };
    std::string file_;
    bool force_;
    std::vector<Kind> kinds_;
};
