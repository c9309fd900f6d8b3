#pragma once
// The run-time errors of the program: what a handler traps and reports with its description.
// Routines that the program lets "pass over" a failure return values instead; these are only
// for the errors that travel to a caller's handler.
#include <stdexcept>
#include <string>

namespace corvane {

enum VbErrorNumber : int {
  kErrInvalidCall = 5,        // "Invalid procedure call or argument"
  kErrOverflow = 6,           // "Overflow"
  kErrSubscript = 9,          // "Subscript out of range"
  kErrUserInterrupt = 18,     // "User interrupt occurred": STOP ended the wait for a program
  kErrTypeMismatch = 13,      // "Type mismatch"
  kErrFileNotFound = 53,      // "File not found"
  kErrFileAlreadyOpen = 55,   // "File already open"
  kErrDiskFull = 61,          // "Disk full"
  kErrInputPastEnd = 62,      // "Input past end of file"
  kErrFileExists = 58,        // "File already exists"
  kErrTooManyFiles = 67,      // "Too many files"
  kErrDeviceUnavailable = 68, // "Device unavailable"
  kErrPermissionDenied = 70,  // "Permission denied"
  kErrDiskNotReady = 71,      // "Disk not ready"
  kErrPathFileAccess = 75,    // "Path/File access error"
  kErrPathNotFound = 76,      // "Path not found"
  kErrCancel = 32755,         // the common dialog's cancel error
  kErrChildTimeout = 32756,   // a child program that did not end within its bound
};

class VbError : public std::runtime_error {
 public:
  VbError(int number, const std::string& description)
      : std::runtime_error(description), number_(number) {}
  int Number() const { return number_; }
  // Err.Description: the text a handler shows.
  std::string Description() const { return what(); }

 private:
  int number_;
};

}  // namespace corvane
