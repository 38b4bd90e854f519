#include "core/customers/CustomerNumberChange.h"

#include "core/common/AppError.h"
#include "core/customers/CustomerPhoto.h"

#include <QDir>
#include <QFile>

namespace velmira {

using namespace Qt::StringLiterals;

CustomerNumberChange::Outcome CustomerNumberChange::Change(Dm& dm, qint64 customerNo, const QString& newGono,
                                                           const QString& imagesDir)
{
    Dm::Transaction tx(dm);
    if (dm.Scalar(u"SELECT 1 FROM \"Gomast\" WHERE Gono = ? COLLATE NOCASE LIMIT 1"_s, {newGono}).isValid())
        return Outcome::NumberInUse;
    QSqlQuery q = dm.Run(u"SELECT Gono, Imgpath FROM \"Gomast\" WHERE No = ?"_s, {customerNo});
    if (!q.next())
        throw AppError(u"고객 정보를 찾을 수 없습니다."_s);
    const QString oldGono = q.value(0).toString();
    const QString oldPhoto = CustomerPhoto::PhotoFile(imagesDir, q.value(1).toString());
    q.finish();

    for (const char* table : {"Clinic", "Sales", "Registry", "UsedRegistry"})
        dm.Run(u"UPDATE \"%1\" SET Gono = ? WHERE Gono = ? COLLATE NOCASE"_s.arg(QLatin1StringView(table)),
               {newGono, oldGono});
    dm.Run(u"UPDATE \"Gomast\" SET Gono = ? WHERE No = ?"_s, {newGono, customerNo});

    QString newPhoto;
    if (!oldPhoto.isEmpty()) {
        const QString newName = newGono.trimmed() + u".jpg"_s;
        if (!CustomerPhoto::IsSafeFileName(newName))
            throw AppError(u"새 고객번호로 사진 파일 이름을 만들 수 없습니다."_s);
        newPhoto = QDir(imagesDir).filePath(newName);
        if (newPhoto != oldPhoto) {
            if (QFile::exists(newPhoto))
                throw AppError(u"같은 이름의 사진 파일이 이미 있습니다: %1"_s.arg(QDir::toNativeSeparators(newPhoto)));
            dm.Run(u"UPDATE \"Gomast\" SET Imgpath = ? WHERE No = ?"_s, {newName, customerNo});
            if (!QFile::rename(oldPhoto, newPhoto))
                throw AppError(u"사진 파일 이름을 바꿀 수 없습니다: %1"_s.arg(QDir::toNativeSeparators(oldPhoto)));
        } else {
            newPhoto.clear();
        }
    }
    for (const char* table : {"Gomast", "Clinic", "Sales", "Registry", "UsedRegistry"})
        dm.NotifyTableChanged(QString::fromLatin1(table));
    dm.NotifyCustomerChanged(oldGono);
    dm.NotifyCustomerChanged(newGono);
    try {
        tx.Commit();
    } catch (...) {
        if (!newPhoto.isEmpty())
            QFile::rename(newPhoto, oldPhoto);
        throw;
    }
    return Outcome::Changed;
}

}  // namespace velmira
