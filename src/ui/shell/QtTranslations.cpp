/*
 * Tries each Qt catalogue on its own, so one that is absent does not keep the other from being
 * installed.
 */
#include "ui/shell/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace velmira {

using namespace Qt::StringLiterals;

int QtTranslations::Install(QObject* owner)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale korean(QLocale::Korean, QLocale::SouthKorea);
    int installed = 0;
    for (const QString& catalogue : {u"qtbase"_s, u"qt"_s}) {
        auto* translator = new QTranslator(owner);
        // A catalogue that fails to load is never installed, and its translator is deleted at once
        // instead of lingering under owner.
        if (translator->load(korean, catalogue, u"_"_s, folder) && QCoreApplication::installTranslator(translator))
            ++installed;
        else
            delete translator;
    }
    return installed;
}

}  // namespace velmira
