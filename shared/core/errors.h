#pragma once
// The program's exception hierarchy. Every failure that a window reports to the
// user derives from AppError; handlers catch it at the slot boundary
// (see shared/ui/messages.h) so no exception ever crosses Qt's event loop.

#include <QString>
#include <stdexcept>

namespace zant {

class AppError : public std::runtime_error {
public:
    explicit AppError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const noexcept { return m_message; }

private:
    QString m_message;
};

// A file or stream whose bytes do not follow its format ("Invalid stream format").
class FormatError : public AppError { using AppError::AppError; };
// Reading or writing a file failed; the previous file, if any, is left whole.
class IoError : public AppError { using AppError::AppError; };
// A text that is not a valid number, or a number out of the target's range.
class ConvertError : public AppError { using AppError::AppError; };
// Arithmetic that cannot be carried out (integer division by zero, a bad argument).
class MathError : public AppError { using AppError::AppError; };
// A user's mistake reported with a short text (no file chosen, an invalid name).
class UserError : public AppError { using AppError::AppError; };

} // namespace zant
