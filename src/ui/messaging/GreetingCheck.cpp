#include "ui/messaging/GreetingCheck.h"

#include "core/common/Clock.h"
#include "core/customers/Greetings.h"
#include "core/db/Dm.h"
#include "ui/messaging/TFrmMessage.h"
#include "core/shell/SetupSettings.h"

namespace velmira {

using namespace Qt::StringLiterals;

bool CheckGreetings(Dm& dm, qint64 customerNo, QWidget* parent)
{
    QSqlQuery c = dm.Run(u"SELECT Name, ybirthDay, yMarryday FROM \"Gomast\" WHERE No = ?"_s, {customerNo});
    if (!c.next())
        return false;
    const QString name = c.value(0).toString(), birth = c.value(1).toString(), marry = c.value(2).toString();
    c.finish();
    const std::optional<SetupSettings> setup = SetupSettings::Load(dm);
    const int birthChk = setup ? setup->birthChk : 1;
    const int marryChk = setup ? setup->marryChk : 1;
    const auto greeting = Greetings::CheckGreetings(name, birth, marry, birthChk, marryChk, Clock::Today());
    if (!greeting)
        return false;
    TFrmMessage window(greeting->line1, greeting->line2, parent);
    window.exec();
    return true;
}

}  // namespace velmira
