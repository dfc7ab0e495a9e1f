#pragma once
// The program's own run-time error: a number, the procedure that raised it and a description.
// Checked helpers throw it (or std::overflow_error for narrowing) and the named caller catches it.
#include <stdexcept>
#include <string>

class ProgramError : public std::runtime_error {
  public:
    ProgramError(int number, std::string source, const std::string& description)
        : std::runtime_error(description), number_(number), source_(std::move(source)) {}
    int number() const { return number_; }
    const std::string& source() const { return source_; }

  private:
    int number_;
    std::string source_;
};
