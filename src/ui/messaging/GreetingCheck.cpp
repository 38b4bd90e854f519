#include "messaging/GreetingCheck.h"

#include "common/Clock.h"
#include "customers/Greetings.h"
#include "db/Dm.h"
#include "messaging/TFrmMessage.h"

namespace velmira {

using namespace Qt::StringLiterals;

bool CheckGreetings(Dm& dm, qint64 customerNo, QWidget* parent)
{
    QSqlQuery c = dm.Run(u"SELECT Name, ybirthDay, yMarryday FROM \"Gomast\" WHERE No = ?"_s, {customerNo});
    if (!c.next())
        return false;
    const QString name = c.value(0).toString(), birth = c.value(1).toString(), marry = c.value(2).toString();
    c.finish();
    QSqlQuery s = dm.Run(u"SELECT BirthChk, MarryChk FROM \"Setup\" ORDER BY No LIMIT 1"_s);
    const int birthChk = s.next() ? s.value(0).toInt() : 1;
    const int marryChk = s.isValid() ? s.value(1).toInt() : 1;
    s.finish();
    const auto greeting = Greetings::CheckGreetings(name, birth, marry, birthChk, marryChk, Clock::Today());
    if (!greeting)
        return false;
    TFrmMessage window(greeting->line1, greeting->line2, parent);
    window.exec();
    return true;
}

}  // namespace velmira
