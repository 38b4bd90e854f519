/*
 * Turns customers, transactions and packages into the CP949 bytes printed on a ZP2000 card, and
 * raw bytes into readable log text. The functions are static and keep no state; IssueLines builds
 * on the other two line builders. Zp2000CardFlow has its own copies of this layout, so a change to
 * it has to be made in both places.
 */
#include "core/cardterminal/Zp2000CardLines.h"

#include "core/common/TextCodec.h"
#include "core/common/Won.h"

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

constexpr char16_t kUs = 0x1F;
constexpr int kIssueLineBytes = 50;

QString Right8(const QString& s)
{
    return s.rightJustified(8, u' ');
}

}  // namespace

QByteArray Zp2000CardLines::TransactionLine(const QString& mmdd, qint64 amount, qint64 points, qint64 balance)
{
    return ToCp949(QChar(kUs) + u"2"_s + mmdd + Right8(Won(amount).Text()) + Right8(Won(points).Text()) +
                   Right8(Won(balance).Text()));
}

QByteArray Zp2000CardLines::PackageLine(const QString& mmdd, const CardData::Package& package)
{
    const QString count = Won(package.janCnt).Text();
    // The extra space keeps one-digit counts in line with two-digit ones; three digits run one
    // column further.
    return ToCp949(mmdd + u' ' + package.clinicName.left(24).leftJustified(24, u' ') +
                   (count.size() == 1 ? u"  "_s : u" "_s) + count);
}

std::vector<QByteArray> Zp2000CardLines::IssueLines(const CardData::Customer& customer, int issueCnt,
                                                    const QString& title, const QString& mmdd,
                                                    const std::vector<CardData::Package>& packages)
{
    const QString us = QString(QChar(kUs));
    // The limit is in CP949 bytes, and cutting comes before encoding so that no half character is
    // sent.
    auto fit = [](const QString& s) { return ToCp949(TruncateCp949(s, kIssueLineBytes)); };
    const QString count = u"%1"_s.arg(issueCnt, 2, 10, QChar(u'0'));
    std::vector<QByteArray> lines;
    lines.push_back(
        fit(us + u"2회원번호:"_s + us + u'3' + customer.gono + us + u'2' + QString(10, u' ') + u'(' + count + u')'));
    lines.push_back(fit(us + u"2회원이름:"_s + us + u'3' + customer.name));
    lines.push_back(fit(us + u'2' + title));
    lines.push_back(fit(us + u'2' + QString(31, u'-')));
    lines.push_back(fit(us + u"2 월 일     금 액     적 립     누 계 잔여"_s));
    if (issueCnt == 1) {
        lines.push_back(
            fit(us + u"2    "_s + us + u"4004"_s + us + u"2 첫거래에 깊은 감사를 드립니다. "_s + us + u"4004"_s));
        return lines;
    }
    lines.push_back(TransactionLine(mmdd, 0, 0, customer.bonusJanPay.Rounded().Value()));
    for (const CardData::Package& p : packages)
        lines.push_back(PackageLine(mmdd, p));
    return lines;
}

QString Zp2000CardLines::LogText(const QByteArray& bytes)
{
    QString out;
    QByteArray run;
    for (const char c : bytes) {
        // Needed where char is signed: Hangul bytes would otherwise be negative and count as
        // control bytes.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20) {
            out += FromCp949(std::exchange(run, {}));
            out += u"<%1>"_s.arg(int(b), 2, 16, QChar(u'0')).toUpper();
        } else {
            run += c;
        }
    }
    return out + FromCp949(run);
}

}  // namespace velmira
