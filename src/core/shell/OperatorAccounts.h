#pragma once

#include "core/db/RowSource.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velmira {

class Dm;

struct OperatorEntry {
    qint64 num = 0;  // UserList.Num; 0 for a new operator
    QString name;
    QString level;
};

// What the operator entry form hands in.
struct OperatorInput {
    qint64 num = 0;  // 0 appends a new operator
    QString name;
    QString level;
    QString password;
    QString confirm;
};

enum class LoginOutcome { LoggedIn, UnknownOperator, WrongPassword };

// A refusal of the operator list, shown as a message box.
struct OperatorRefusal {
    QString text;
    bool error = false;  // an error box rather than a warning
};

// How an existing operator may be edited by the one logged in.
struct OperatorEditRights {
    std::optional<OperatorRefusal> refusal;
    bool nameLocked = false;
    bool levelLocked = false;
};

// The operators of UserList and the rules of logging in and of keeping the
// list. Names compare ignoring letter case; passwords are kept as hashes.
class OperatorAccounts {
public:
    static constexpr int MaxPasswordLength = 10;
    static constexpr int MaxNameLength = 20;

    static QString MasterName();    // "마스터"
    static QString Unrestricted();  // "제한없음"
    static QString Restricted();    // "기능제한"
    static QStringList Levels();    // the two levels, in the order the level box offers them

    // Adds the master operator when UserList is empty; true when it did.
    // Throws AppError when the password is longer than a login can take.
    static bool EnsureMaster(Dm& dm, const QString& initialPassword);
    // Every operator in table order.
    static std::vector<OperatorEntry> List(Dm& dm);
    // The operator grid's rows (name and level) in order of entry.
    static RowSource ListRows();
    static std::optional<OperatorEntry> Find(Dm& dm, const QString& name);
    static bool IsMaster(const QString& name);

    // Checks the typed name and password; on success the login state holds
    // the name as typed and the operator's level.
    static LoginOutcome LogIn(Dm& dm, const QString& typedName, const QString& typedPassword);
    // The login button's caption after a failed attempt.
    static QString FailureCaption(LoginOutcome outcome);

    // The operator list's rules for the operator logged in now.
    static std::optional<OperatorRefusal> AddRefusal();
    static OperatorEditRights EditRights(const OperatorEntry& selected);
    static std::optional<OperatorRefusal> DeleteRefusal(const OperatorEntry& selected);

    // Posts an added or edited operator under those rules; returns its Num.
    // Throws AppError with the message to show when anything is refused
    // (nothing is written then).
    static qint64 Save(Dm& dm, const OperatorInput& input);
    // Deletes an operator under those rules; throws AppError when refused.
    static void Remove(Dm& dm, qint64 num);
};

}  // namespace velmira
