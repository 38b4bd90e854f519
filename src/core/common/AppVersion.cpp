/*
 * Gives the built-in version text, or "알수없음" unless it has exactly three dots.
 */
#include "core/common/AppVersion.h"

namespace velmira {

QString FileVersionText()
{
    const QString version = QStringLiteral(VELMIRA_VERSION_TEXT);
    return version.count(u'.') == 3 ? version : QStringLiteral("알수없음");
}

}  // namespace velmira
