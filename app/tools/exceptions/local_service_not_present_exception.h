#pragma once

#include <QString>
#include <exception>
#include <string>

// Raised when a tool that a service needs is not installed. `message` is the
// install hint, possibly several lines separated by "\n".
class LocalServiceNotPresentException : public std::exception {
 public:
  explicit LocalServiceNotPresentException(QString hint)
      : message(std::move(hint)), utf8_(message.toStdString()) {}

  const char* what() const noexcept override { return utf8_.c_str(); }

  QString message;

 private:
  std::string utf8_;
};
