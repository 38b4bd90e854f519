#pragma once

#include <QString>
#include <stdexcept>

namespace velmira {

// The one exception type of the program. The message is meant for the
// operator (Korean) and names what failed and why.
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

}  // namespace velmira
