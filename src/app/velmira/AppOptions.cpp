/*
 * Turns the arguments of velmira into an AppOptions value in one pass from left to right. A wrong
 * line is reported through the error field, not by an exception.
 */
#include "app/velmira/AppOptions.h"

namespace velmira {

using namespace Qt::StringLiterals;

AppOptions AppOptions::Parse(const QStringList& arguments)
{
    AppOptions o;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == u"--home"_s) {
            if (i + 1 >= arguments.size()) {
                o.error = u"--home에 폴더를 지정하십시오."_s;
                return o;
            }
            // The increment steps over the folder, so that its name is not read as an option.
            o.home = arguments.at(++i);
        } else if (a.startsWith(u"--home="_s)) {
            o.home = a.mid(7);
        } else if (a == u"--report-login"_s) {
            o.reportLogin = true;
        } else if (a == u"--exit-at-login"_s) {
            // The login is cancelled inside the handler that reportLogin connects, so this option
            // needs both flags.
            o.reportLogin = true;
            o.exitAtLogin = true;
        } else if (a == u"--help"_s || a == u"-h"_s) {
            o.help = true;
        }
        // Anything else belongs to Qt (-platform ...) and is left alone.
    }
    return o;
}

QString AppOptions::Usage()
{
    return u"usage: velmira [--home DIR]\n"_s;
}

}  // namespace velmira
