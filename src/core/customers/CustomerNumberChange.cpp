/*
 * Moves a customer to a new number: their history rows, their own record and the name of their
 * photo file. The checks come first, then the caller's extra work, the history, the photo and last
 * the record. The database steps share one transaction, but renaming a file is outside it, so a
 * failure after the rename has to put the file back by hand.
 */
#include "core/customers/CustomerNumberChange.h"

#include "core/common/AppError.h"
#include "core/customers/CustomerPhoto.h"
#include "core/customers/CustomerStore.h"
#include "core/db/SqlBuilder.h"
#include "core/db/SqlDialect.h"

#include <QDir>
#include <QFile>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// Tables whose rows carry the customer number.
constexpr const char* kHistoryTables[] = {"Clinic", "Sales", "Registry", "UsedRegistry"};

}  // namespace

QString CustomerNumberChange::InUseMessage()
{
    return u"이미 있는 번호입니다.\r\r다른 번호를 입력하세요"_s;
}

CustomerNumberChange::Outcome CustomerNumberChange::Change(Dm& dm, qint64 customerNo, const QString& newGono,
                                                           const QString& imagesDir,
                                                           const std::function<void()>& alsoInTransaction)
{
    const QString gono = newGono.trimmed();
    const int size = Customer::Binding().Require(u"Gono"_s).field->size;
    if (gono.size() > size)
        throw AppError(u"고객번호는 %1자를 넘을 수 없습니다: %2"_s.arg(size).arg(gono));

    Dm::Transaction tx(dm);
    // Returned before anything is written, and without running the caller's extra work.
    if (CustomerStore::NumberInUse(dm, gono))
        return Outcome::NumberInUse;
    std::optional<Customer> customer = CustomerStore::Load(dm, customerNo);
    if (!customer)
        throw AppError(u"고객 정보를 찾을 수 없습니다."_s);
    // Runs once the number is known to be free and the customer exists. An exception from it
    // leaves before Commit() and before the photo is touched.
    if (alsoInTransaction)
        alsoInTransaction();
    // Both are taken before customer is changed: the history is found by the old number, and
    // undoing the rename needs the old path.
    const QString oldGono = customer->gono;
    const QString oldPhoto = CustomerPhoto::PhotoFile(imagesDir, customer->imgpath);

    for (const char* name : kHistoryTables) {
        const TableDef& table = Schema::Require(QString::fromLatin1(name));
        // The new number fills the SET, the old one the condition, in that order. Rows are matched
        // by number, ignoring letter case.
        dm.Run(SqlBuilder::Update(table, {u"Gono"_s}, SqlDialect::EqualsNoCase(SqlBuilder::Column(table, u"Gono"_s))),
               {gono, oldGono});
    }
    customer->gono = gono;

    QString newPhoto;
    // Without a photo file newPhoto stays empty and imgpath keeps its value.
    if (!oldPhoto.isEmpty()) {
        const QString newName = gono + u".jpg"_s;
        // The number becomes a file name, so one that cannot serve as such stops the change here.
        if (!CustomerPhoto::IsSafeFileName(newName))
            throw AppError(u"새 고객번호로 사진 파일 이름을 만들 수 없습니다."_s);
        newPhoto = QDir(imagesDir).filePath(newName);
        if (newPhoto != oldPhoto) {
            if (QFile::exists(newPhoto)) {
                // Left behind by a customer deleted earlier, or copied in:
                // no customer shows it, so it must not block the change.
                if (CustomerPhoto::BelongsToACustomer(dm, newName))
                    throw AppError(
                        u"같은 이름의 사진 파일이 이미 있습니다: %1"_s.arg(QDir::toNativeSeparators(newPhoto)));
                CustomerPhoto::Discard(imagesDir, newPhoto);
            }
            customer->imgpath = newName;
            // QFile::rename does not overwrite, so the target had to be cleared first. If it
            // fails, the photo still has its old name and nothing needs undoing.
            if (!QFile::rename(oldPhoto, newPhoto))
                throw AppError(u"사진 파일 이름을 바꿀 수 없습니다: %1"_s.arg(QDir::toNativeSeparators(oldPhoto)));
        } else {
            // Nothing was renamed, so the handler below must find no file to move back.
            newPhoto.clear();
        }
    }
    try {
        CustomerStore::Update(dm, customerNo, *customer, {&Customer::gono, &Customer::imgpath});
        // Notices and Commit() are inside the try as well, so a failure in either also restores
        // the photo's name.
        for (const char* name : kHistoryTables)
            dm.NotifyTableChanged(QString::fromLatin1(name));
        dm.NotifyCustomerChanged(oldGono);
        dm.NotifyCustomerChanged(gono);
        tx.Commit();
    } catch (...) {
        // Not empty only when the rename above succeeded.
        if (!newPhoto.isEmpty())
            QFile::rename(newPhoto, oldPhoto);
        throw;
    }
    return Outcome::Changed;
}

}  // namespace velmira
