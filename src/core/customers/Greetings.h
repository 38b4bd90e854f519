#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace velmira {

// The congratulation shown when a customer comes in near their birthday
// or anniversary of this year.
struct Greeting {
    QString line1;
    QString line2;
};

class Greetings {
public:
    // yBirthDay / yMarryDay as stored ("YYYY-MM-DD"); birthChk / marryChk are
    // the windows in days either side. Nothing when neither is due.
    static std::optional<Greeting> CheckGreetings(const QString& name, const QString& yBirthDay,
                                                  const QString& yMarryDay, int birthChk, int marryChk,
                                                  const QDate& today);
};

}  // namespace velmira
