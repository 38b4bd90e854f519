/*
 * Keeps the operators of UserList and decides who may log in and who may change the list. A login
 * finds the entry by name, checks the password against the stored hash and records name and level
 * in LoginState, from which the rules for adding, editing and deleting read them back. Save and
 * Remove load the stored entry and apply the same rules a form can ask for beforehand. Writes run
 * in a transaction that announces the table and then commits.
 */
#include "core/shell/OperatorAccounts.h"

#include "core/common/AppError.h"
#include "core/db/Dm.h"
#include "core/shell/LoginState.h"
#include "core/shell/PasswordHash.h"

#include <QSqlQuery>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

const QString kNoRights = u"사용할 권한이 없습니다.\r\r기능제한이 없는 관리자만 허용되는 기능입니다."_s;
const QString kOwnOnly = u"사용할 권한이 없습니다.\r\r본인의 정보만 수정이 가능합니다."_s;
const QString kMasterStays = u"마스터 관리자는  삭제 할 수 없습니다."_s;
const QString kMismatch = u"비밀번호가  일치 하지 않습니다."_s;

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Only "제한없음" may keep the list; an entry saved without a level is
// restricted here even though the menu lets it through.
bool CurrentMayManage()
{
    return LoginState::OperatorLevel() == OperatorAccounts::Unrestricted();
}

std::optional<OperatorEntry> ByNum(Dm& dm, qint64 num)
{
    QSqlQuery q = dm.Run(u"SELECT \"Num\", \"dName\", \"Level\" FROM \"UserList\" WHERE \"Num\" = ?"_s, {num});
    if (!q.next())
        return std::nullopt;
    return OperatorEntry{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()};
}

}  // namespace

QString OperatorAccounts::MasterName()
{
    return u"마스터"_s;
}
QString OperatorAccounts::Unrestricted()
{
    return u"제한없음"_s;
}
QString OperatorAccounts::Restricted()
{
    return u"기능제한"_s;
}
QStringList OperatorAccounts::Levels()
{
    return {Unrestricted(), Restricted()};
}

// An exact comparison is enough here: Hangul has no letter case, so the result agrees with
// SameName.
bool OperatorAccounts::IsMaster(const QString& name)
{
    return name == MasterName();
}

bool OperatorAccounts::EnsureMaster(Dm& dm, const QString& initialPassword)
{
    // Leaves before the length check, so an overlong setting does no harm once an operator exists.
    if (dm.Scalar(u"SELECT COUNT(*) FROM \"UserList\""_s).toInt() > 0)
        return false;
    // A longer one could never be typed into the login form.
    if (initialPassword.size() > MaxPasswordLength)
        throw AppError(u"Velmira.ini [Login] InitialPassword는 %1자 이내여야 합니다."_s.arg(MaxPasswordLength));
    const QString hash = PasswordHash::Hash(initialPassword);
    Dm::Transaction t(dm);
    // Counted again inside the transaction, because another connection may have added an operator
    // while the password was being hashed. Nothing has been written at this point.
    if (dm.Scalar(u"SELECT COUNT(*) FROM \"UserList\""_s).toInt() > 0)
        return false;
    dm.Run(u"INSERT INTO \"UserList\" (\"dName\", \"Passwd\", \"Level\") VALUES (?, ?, ?)"_s,
           {MasterName(), hash, Unrestricted()});
    dm.NotifyTableChanged(u"UserList"_s);
    t.Commit();
    return true;
}

std::vector<OperatorEntry> OperatorAccounts::List(Dm& dm)
{
    std::vector<OperatorEntry> list;
    QSqlQuery q = dm.Run(u"SELECT \"Num\", \"dName\", \"Level\" FROM \"UserList\" ORDER BY \"Num\""_s);
    while (q.next())
        list.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
    return list;
}

std::optional<OperatorEntry> OperatorAccounts::Find(Dm& dm, const QString& name)
{
    // Compared here rather than in SQL: SQLite folds only ASCII letters.
    for (const OperatorEntry& e : List(dm))
        if (SameName(e.name, name))
            return e;
    return std::nullopt;
}

// A failed attempt leaves LoginState as it was; clearing the flag beforehand is the task of
// BeginLogin.
LoginOutcome OperatorAccounts::LogIn(Dm& dm, const QString& typedName, const QString& typedPassword)
{
    const std::optional<OperatorEntry> entry = Find(dm, typedName);
    if (!entry)
        return LoginOutcome::UnknownOperator;
    // OperatorEntry does not carry the hash, so it is fetched here by number for the one entry
    // found.
    const QString stored =
        dm.Scalar(u"SELECT \"Passwd\" FROM \"UserList\" WHERE \"Num\" = ?"_s, {entry->num}).toString();
    if (!PasswordHash::Verify(typedPassword, stored))
        return LoginOutcome::WrongPassword;
    // The typed spelling is kept, so "KIM" may be logged in on the entry "Kim". Comparisons with
    // the entry's name therefore have to go through SameName.
    LoginState::SetLoggedIn(typedName, entry->level);
    return LoginOutcome::LoggedIn;
}

QString OperatorAccounts::FailureCaption(LoginOutcome outcome)
{
    // There is no default branch, so a compiler can warn when a new outcome is left out.
    switch (outcome) {
        case LoginOutcome::UnknownOperator:
            return u"등록되지 않은 사용자."_s;
        case LoginOutcome::WrongPassword:
            return u"비밀번호가 틀립니다."_s;
        case LoginOutcome::LoggedIn:
            break;
    }
    return {};
}

std::optional<OperatorRefusal> OperatorAccounts::AddRefusal()
{
    if (!CurrentMayManage())
        return OperatorRefusal{kNoRights, false};
    return std::nullopt;
}

// An unrestricted operator may edit any entry; others may edit just their own, with the level
// locked. On the master's entry name and level are locked whoever edits it, which leaves the
// password to change. Look at refusal first: when it is set, the locks were not worked out.
OperatorEditRights OperatorAccounts::EditRights(const OperatorEntry& selected)
{
    OperatorEditRights rights;
    if (!CurrentMayManage()) {
        if (!SameName(selected.name, LoginState::OperatorName())) {
            rights.refusal = OperatorRefusal{kOwnOnly, false};
            return rights;
        }
        rights.levelLocked = true;
    }
    if (IsMaster(selected.name)) {
        rights.nameLocked = true;
        rights.levelLocked = true;
    }
    return rights;
}

// The master is tested first, so even an unrestricted operator is refused, and that refusal is
// marked as an error.
std::optional<OperatorRefusal> OperatorAccounts::DeleteRefusal(const OperatorEntry& selected)
{
    if (IsMaster(selected.name))
        return OperatorRefusal{kMasterStays, true};
    if (!CurrentMayManage())
        return OperatorRefusal{kNoRights, false};
    return std::nullopt;
}

qint64 OperatorAccounts::Save(Dm& dm, const OperatorInput& input)
{
    QString name = input.name.trimmed();
    QString level = input.level;

    std::optional<OperatorEntry> existing;
    if (input.num != 0) {
        existing = ByNum(dm, input.num);
        if (!existing)
            throw AppError(u"수정할 관리자가 없습니다. 목록을 다시 확인하십시오."_s);
        // The rights are judged on the stored entry, not on the name the form hands in; otherwise
        // typing one's own name over another entry would open it.
        const OperatorEditRights rights = EditRights(*existing);
        if (rights.refusal)
            throw AppError(rights.refusal->text);
        // Locked values are quietly put back to the stored ones instead of being refused.
        if (rights.nameLocked)
            name = existing->name;
        if (rights.levelLocked)
            level = existing->level;
    } else if (const auto refusal = AddRefusal()) {
        throw AppError(refusal->text);
    }

    // Two empty fields count as a match; on an edit they mean that the password stays.
    if (input.password != input.confirm)
        throw AppError(kMismatch);
    if (input.password.size() > MaxPasswordLength)
        throw AppError(u"비밀번호는 %1자 이내로 입력하십시오."_s.arg(MaxPasswordLength));
    // The name is what a login looks up, so it must be there and be one of a kind.
    if (name.isEmpty())
        throw AppError(u"성명을 입력하십시오."_s);
    if (name.size() > MaxNameLength)
        throw AppError(u"성명은 %1자 이내로 입력하십시오."_s.arg(MaxNameLength));
    // A level may be empty, one of the list, or the one the entry already has. The last case lets
    // an entry with some other level text be saved without choosing a new one.
    if (!level.isEmpty() && !Levels().contains(level) && !(existing && existing->level == level))
        throw AppError(u"사용권한을 목록에서 고르십시오."_s);
    // The entry being edited may match itself, so changing "kim" to "Kim" is allowed, while a
    // second "KIM" under another number is refused.
    if (const auto same = Find(dm, name); same && same->num != input.num)
        throw AppError(u"같은 이름의 관리자가 이미 있습니다: %1"_s.arg(same->name));
    // Reached when no stored entry has the name. Even then the master cannot be added by hand;
    // EnsureMaster creates it.
    if (!existing && IsMaster(name))
        throw AppError(u"같은 이름의 관리자가 이미 있습니다: %1"_s.arg(name));

    // Hashing is slow on purpose; do it before the write lock is taken.
    const bool newPassword = !input.password.isEmpty();
    const QString hash = newPassword ? PasswordHash::Hash(input.password) : QString();

    Dm::Transaction t(dm);
    qint64 num = input.num;
    // An edit without a new password leaves Passwd out of the statement, since writing the empty
    // hash would erase the stored one.
    if (existing) {
        if (newPassword)
            dm.Run(u"UPDATE \"UserList\" SET \"dName\" = ?, \"Level\" = ?, \"Passwd\" = ? WHERE \"Num\" = ?"_s,
                   {name, level, hash, num});
        else
            dm.Run(u"UPDATE \"UserList\" SET \"dName\" = ?, \"Level\" = ? WHERE \"Num\" = ?"_s, {name, level, num});
    } else {
        QSqlQuery q = dm.Run(u"INSERT INTO \"UserList\" (\"dName\", \"Passwd\", \"Level\") VALUES (?, ?, ?)"_s,
                             {name, hash, level});
        num = q.lastInsertId().toLongLong();
    }
    dm.NotifyTableChanged(u"UserList"_s);
    // Committed before LoginState is touched, so a write that throws leaves the logged-in name
    // unchanged.
    t.Commit();

    // Renaming oneself keeps the own-entry rule working until the next login.
    if (existing && SameName(existing->name, LoginState::OperatorName()) && !SameName(existing->name, name))
        LoginState::SetOperatorName(name);
    return num;
}

// An entry that is already gone counts as deleted and returns quietly. The refusal is judged on
// the stored name, which protects the master even when the caller's list is out of date.
void OperatorAccounts::Remove(Dm& dm, qint64 num)
{
    const std::optional<OperatorEntry> existing = ByNum(dm, num);
    if (!existing)
        return;
    if (const auto refusal = DeleteRefusal(*existing))
        throw AppError(refusal->text);
    Dm::Transaction t(dm);
    dm.Run(u"DELETE FROM \"UserList\" WHERE \"Num\" = ?"_s, {num});
    dm.NotifyTableChanged(u"UserList"_s);
    t.Commit();
}

RowSource OperatorAccounts::ListRows()
{
    return RowSource(u"UserList"_s, {u"dName"_s, u"Level"_s});
}

}  // namespace velmira
