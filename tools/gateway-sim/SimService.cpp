/*
 * Plays the messaging service in memory: it holds accounts, session tokens, balances and delivery
 * reports, and answers each operation with a JSON object. Handle counts a request and dispatches
 * it; Bind issues a token, which later operations present to reach the account. Submit charges the
 * account and stores one report per recipient, and Reports hands these out until a poll confirms
 * them. Control plants failures for later calls, and TakeLoss tells the caller what to do with an
 * answer that is already made. Nothing is written back to disk.
 */
#include "SimService.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace {

// A negative service leaves that field out: Answer(2) gives {"result":2}, while Answer(1, 0)
// carries both fields and is the form of success here.
QJsonObject Answer(int result, int service = -1)
{
    QJsonObject answer{{u"result"_s, result}};
    if (service >= 0)
        answer.insert(u"service"_s, service);
    return answer;
}

// A missing key and a value that is not a string both come out empty, so callers test for empty
// instead of presence.
QString Str(const QJsonObject& o, const QString& key)
{
    return o.value(key).toString();
}

// "name:number;" entries; false when the text is not made of them.
bool ParseRecipients(const QString& text, QStringList* numbers)
{
    // Empty parts are skipped, so a trailing ";" adds no entry.
    const QStringList entries = text.split(u';', Qt::SkipEmptyParts);
    for (const QString& entry : entries) {
        // The last colon splits the entry, so the name may hold colons itself: "shop: east:0101"
        // gives "0101".
        const qsizetype colon = entry.lastIndexOf(u':');
        if (colon < 0)
            return false;
        const QString number = entry.mid(colon + 1).trimmed();
        if (number.isEmpty())
            return false;
        numbers->append(number);
    }
    // A text without entries is refused too. On false, numbers may still hold entries read before
    // the bad one.
    return !numbers->isEmpty();
}

}  // namespace

SimService::SimService(qint64 textPrice, qint64 voicePrice) : m_textPrice(textPrice), m_voicePrice(voicePrice) {}

// Adds to the accounts already held. Those listed ahead of an entry without an id are already in
// when false is returned.
bool SimService::LoadAccounts(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = u"cannot read %1: %2"_s.arg(path, file.errorString());
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = u"%1: %2"_s.arg(path, parseError.errorString());
        return false;
    }
    // A document with neither form yields an empty list, and the load succeeds without adding an
    // account.
    const QJsonArray list = document.isArray() ? document.array() : document.object().value(u"accounts"_s).toArray();
    for (const QJsonValue& item : list) {
        const QJsonObject o = item.toObject();
        Account a;
        a.id = Str(o, u"id"_s);
        a.password = Str(o, u"password"_s);
        a.accountState = o.value(u"accountState"_s).toInt(2);
        a.paymentMethod = o.value(u"paymentMethod"_s).toInt(23);
        a.balance = qint64(o.value(u"balance"_s).toDouble(0));
        a.serviceNumber = Str(o, u"serviceNumber"_s);
        a.senderName = Str(o, u"senderName"_s);
        a.mobile = Str(o, u"mobile"_s);
        if (a.id.isEmpty()) {
            *error = u"%1: an account without \"id\""_s.arg(path);
            return false;
        }
        AddAccount(a);
    }
    return true;
}

// An account with a known id is replaced whole, which keeps ids unique. Sessions refer to accounts
// by id, so they stay bound after a replacement.
void SimService::AddAccount(const Account& account)
{
    if (Account* existing = FindAccount(account.id))
        *existing = account;
    else
        m_accounts.append(account);
}

// The pointer leads into m_accounts. Appending may move the list, so the pointer must not be kept
// across AddAccount.
SimService::Account* SimService::FindAccount(const QString& id)
{
    for (Account& a : m_accounts) {
        if (a.id == id)
            return &a;
    }
    return nullptr;
}

SimService::Account* SimService::BoundAccount(const QJsonObject& request)
{
    // The token must be known and belong to the userId of the same request. An unknown token
    // yields an empty user, which needs its own test: a request lacking both fields would
    // otherwise pass the comparison.
    const QString user = m_sessions.value(Str(request, u"session"_s));
    if (user.isEmpty() || user != Str(request, u"userId"_s))
        return nullptr;
    return FindAccount(user);
}

// A refused request also returns true, with its code in the answer; false is about the operation's
// name alone.
bool SimService::Handle(const QString& operation, const QJsonObject& request, QJsonObject* answer)
{
    // Counted before the name is checked, so unknown operations show up in the counts too. The
    // operator starts a new name at 0.
    m_requestCounts[operation] += 1;
    if (operation == u"bind"_s)
        *answer = Bind(request);
    else if (operation == u"user_info"_s)
        *answer = UserInfo(request);
    else if (operation == u"money_status"_s)
        *answer = MoneyStatus(request);
    else if (operation == u"submit"_s)
        *answer = Submit(request);
    else if (operation == u"unbind"_s)
        *answer = Unbind(request);
    else if (operation == u"report"_s)
        *answer = Reports(request);
    else
        return false;
    return true;
}

QJsonObject SimService::Bind(const QJsonObject& request)
{
    // A planted result is used up by one bind and comes ahead of the account checks, so even the
    // right password gets it.
    if (m_nextBindResult >= 0) {
        const int forced = m_nextBindResult;
        m_nextBindResult = -1;
        return Answer(1, forced);
    }
    const Account* account = FindAccount(Str(request, u"userId"_s));
    // 16 answers an unknown user id and 17 a wrong password, the same two results that Control can
    // plant.
    if (!account)
        return Answer(1, 16);
    if (account->password != Str(request, u"password"_s))
        return Answer(1, 17);
    // Each bind adds a token and leaves earlier ones valid, so one account can hold several
    // sessions at once.
    const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_sessions.insert(token, account->id);
    QJsonObject answer = Answer(1, 0);
    answer.insert(u"session"_s, token);
    return answer;
}

QJsonObject SimService::UserInfo(const QJsonObject& request)
{
    const Account* account = BoundAccount(request);
    if (!account)
        return Answer(2);
    QJsonObject answer = Answer(1, 0);
    answer.insert(u"serviceNumber"_s, account->serviceNumber);
    answer.insert(u"reserved"_s, QString());
    answer.insert(u"senderName"_s, account->senderName);
    answer.insert(u"mobileNumber"_s, account->mobile);
    return answer;
}

QJsonObject SimService::MoneyStatus(const QJsonObject& request)
{
    const Account* account = BoundAccount(request);
    if (!account)
        return Answer(2);
    QJsonObject answer = Answer(1, 0);
    answer.insert(u"accountState"_s, account->accountState);
    answer.insert(u"paymentMethod"_s, account->paymentMethod);
    // A double carries whole amounts exactly up to 2^53.
    answer.insert(u"balance"_s, double(account->balance));
    return answer;
}

// The balance is untouched until every check has passed, and only an accepted batch is remembered
// under its sendId. A refused send can therefore be repeated with the same id and is checked
// afresh.
QJsonObject SimService::Submit(const QJsonObject& request)
{
    // The id is looked up before the session, so a repeat gets its answer even if the client has
    // unbound or bound again since.
    const QString sendId = Str(request, u"sendId"_s);
    // A repeated send (its first answer was lost) gets that answer again:
    // nothing is sent or charged twice.
    if (!sendId.isEmpty() && m_sentAnswers.contains(sendId))
        return m_sentAnswers.value(sendId);
    Account* account = BoundAccount(request);
    if (!account)
        return Answer(2);
    const int batch = request.value(u"batchNumber"_s).toInt();
    // The failure counts down per request: with times 2 the batch fails twice, and the third try
    // goes on to the checks below.
    if (auto failure = m_batchFailures.find(batch); failure != m_batchFailures.end() && failure->times > 0) {
        failure->times -= 1;
        return Answer(failure->code);
    }
    const int kind = request.value(u"kind"_s).toInt();
    if (kind != 1 && kind != 2)
        return Answer(1, 1);
    // Without an id a repeat could not be recognised and would be charged again.
    if (sendId.isEmpty())
        return Answer(1, 6);
    QStringList numbers;
    // The count the client states must match the parsed entries. A number listed twice counts, and
    // is charged, twice.
    if (!ParseRecipients(Str(request, u"recipients"_s), &numbers) ||
        numbers.size() != request.value(u"recipientCount"_s).toInt() || Str(request, u"message"_s).isEmpty())
        return Answer(1, 3);
    // The limit is inclusive: 100 recipients pass and 101 do not.
    if (numbers.size() > 100)
        return Answer(8);
    const qint64 price = kind == 2 ? m_voicePrice : m_textPrice;
    // The whole batch must be covered up front, even if some numbers are set to fail and will cost
    // nothing: at a price of 20, three recipients need a balance of 60.
    if (account->balance < price * numbers.size())
        return Answer(1, 7);

    // All reports of the batch carry this number and the answer returns it, so the client can
    // match them.
    const int sequence = ++m_sequence;
    ++m_acceptedBatches;
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        // 0 means delivered; other codes were planted by "fail-numbers".
        const int failed = m_failingNumbers.value(numbers.at(i), 0);
        // A delivery that fails is not charged.
        const int charge = failed ? 0 : int(price);
        account->balance -= charge;
        Report report;
        // Ids rise across all accounts, which lets a poll confirm everything up to one id.
        report.id = m_nextReportId++;
        report.userId = account->id;
        // Reports sends these as a bare array, so a value is known by its position and the order
        // must stay. The second one counts recipients from 1.
        const int values[8] = {batch, int(i + 1), kind, failed, sequence, 0, charge, 0};
        std::copy(std::begin(values), std::end(values), std::begin(report.values));
        m_reports.append(report);
    }
    QJsonObject answer = Answer(1, 0);
    answer.insert(u"sequenceNumber"_s, sequence);
    m_sentAnswers.insert(sendId, answer);
    return answer;
}

// Drops the token alone. Reports and the confirmed mark belong to the account, so a later bind
// goes on where this one stopped.
QJsonObject SimService::Unbind(const QJsonObject& request)
{
    const QString token = Str(request, u"session"_s);
    if (!m_sessions.contains(token))
        return Answer(1, 6);
    m_sessions.remove(token);
    return Answer(1, 0);
}

QJsonObject SimService::Reports(const QJsonObject& request)
{
    const QString user = m_sessions.value(Str(request, u"session"_s));
    if (user.isEmpty())
        return Answer(2);
    // A poll confirms every report up to "after"; those never come again,
    // not even to a later binding of the same account.
    qint64& taken = m_reportsTaken[user];
    // max keeps the mark from moving back: after 5 and then 3 it stays 5. A missing "after" reads
    // as 0 and confirms nothing new.
    taken = std::max(taken, qint64(request.value(u"after"_s).toDouble(0)));
    const qint64 after = taken;
    QJsonArray list;
    // Unconfirmed reports come again with each poll, so a client that lost an answer misses none.
    for (const Report& r : std::as_const(m_reports)) {
        if (r.userId != user || r.id <= after)
            continue;
        QJsonArray values;
        for (const int v : r.values)
            values.append(v);
        list.append(QJsonObject{{u"id"_s, double(r.id)}, {u"values"_s, values}});
    }
    QJsonObject answer = Answer(1, 0);
    answer.insert(u"reports"_s, list);
    return answer;
}

QJsonObject SimService::State() const
{
    QJsonArray accounts;
    for (const Account& a : m_accounts)
        accounts.append(QJsonObject{{u"id"_s, a.id},
                                    {u"balance"_s, double(a.balance)},
                                    {u"accountState"_s, a.accountState},
                                    {u"paymentMethod"_s, a.paymentMethod}});
    QJsonObject requests;
    for (auto it = m_requestCounts.begin(); it != m_requestCounts.end(); ++it)
        requests.insert(it.key(), it.value());
    // "bindings" counts tokens, so an account bound twice counts as two. Confirmed reports stay in
    // m_reports and are counted as well.
    return {{u"accounts"_s, accounts},
            {u"acceptedBatches"_s, m_acceptedBatches},
            {u"reports"_s, int(m_reports.size())},
            {u"bindings"_s, int(m_sessions.size())},
            {u"requests"_s, requests}};
}

// An accepted command answers with State(), so a test sees the effect at once. Each branch checks
// its arguments before it changes anything, so a refused command leaves the state as it was.
bool SimService::Control(const QString& command, const QJsonObject& request, QJsonObject* answer, QString* error)
{
    if (command == u"bind"_s) {
        const int result = request.value(u"result"_s).toInt(-1);
        if (result != 16 && result != 17) {
            *error = u"bind: \"result\" must be 16 or 17"_s;
            return false;
        }
        m_nextBindResult = result;
    } else if (command == u"fail-batch"_s) {
        // The fallbacks 0 and -1 lie outside the allowed ranges, so a missing field is refused
        // like a bad one.
        const int batch = request.value(u"batch"_s).toInt(0);
        const int times = request.value(u"times"_s).toInt(-1);
        const int code = request.value(u"code"_s).toInt(0);
        if (batch < 1 || times < 0 || code == 0 || code == 1) {
            *error = u"fail-batch: needs \"batch\" >= 1, \"times\" >= 0 and a failing \"code\""_s;
            return false;
        }
        // Replaces an earlier entry for the same batch, so times 0 cancels a planted failure.
        m_batchFailures.insert(batch, {times, code});
    } else if (command == u"lose"_s) {
        const QString mode = request.value(u"mode"_s).toString(u"close"_s);
        if (mode != u"close"_s && mode != u"hang"_s) {
            *error = u"lose: \"mode\" is \"close\" or \"hang\""_s;
            return false;
        }
        // One loss can be pending at a time; a new command overwrites it.
        m_loss = mode == u"close"_s ? Loss::Close : Loss::Hang;
        m_lossOperation = Str(request, u"operation"_s);
    } else if (command == u"fail-numbers"_s) {
        const int code = request.value(u"code"_s).toInt(6);
        if (code <= 0) {
            *error = u"fail-numbers: \"code\" must be a failing service result"_s;
            return false;
        }
        // The new list replaces the old one, so a missing or empty "numbers" lifts all planted
        // number failures.
        m_failingNumbers.clear();
        const QJsonArray numbers = request.value(u"numbers"_s).toArray();
        for (const QJsonValue& n : numbers)
            m_failingNumbers.insert(n.toString(), code);
    } else if (command == u"balance"_s || command == u"account"_s) {
        // Both commands accept any of the three fields below, and a field not given keeps its
        // value.
        Account* account = FindAccount(Str(request, u"id"_s));
        if (!account) {
            *error = u"%1: unknown account \"%2\""_s.arg(command, Str(request, u"id"_s));
            return false;
        }
        if (request.contains(u"balance"_s))
            account->balance = qint64(request.value(u"balance"_s).toDouble());
        if (request.contains(u"accountState"_s))
            account->accountState = request.value(u"accountState"_s).toInt();
        if (request.contains(u"paymentMethod"_s))
            account->paymentMethod = request.value(u"paymentMethod"_s).toInt();
    } else if (command != u"state"_s) {
        *error = u"unknown control command \"%1\""_s.arg(command);
        return false;
    }
    *answer = State();
    return true;
}

// A loss that does not fit the operation stays pending for a later one; a fitting loss is cleared
// as it is returned, so it hits a single answer.
SimService::Loss SimService::TakeLoss(const QString& operation)
{
    if (m_loss == Loss::None)
        return Loss::None;
    const bool applies = m_lossOperation.isEmpty() ? operation != u"report"_s : operation == m_lossOperation;
    if (!applies)
        return Loss::None;
    const Loss loss = m_loss;
    m_loss = Loss::None;
    return loss;
}
