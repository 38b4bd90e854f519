#pragma once

#include "core/common/Points.h"
#include "core/common/Won.h"
#include "core/db/RowBinding.h"

#include <QString>

namespace velmira {

// One customer: a row of Gomast. Members are named after their fields
// (Binding() pairs them); amounts are Won, the bonus balance Points, counts
// kept as Float fields double. Read and write it through RowStore<Customer>
// or CustomerStore. Every member has a default so that a row can be written
// with only the members that matter: {.gono = u"00012"_s, .name = u"김하나"_s}.
struct Customer {
    // The text of an empty date edit, which is also how an empty birthday
    // or anniversary is stored.
    static inline const QString EmptyDate = QStringLiteral("    -  -  ");

    qint64 no = 0;   // row identity; customer numbers are not unique in old data
    QString gono{};  // customer number: digits, zero-padded to Setup.ReadEnd
    QString name{};
    QString nameEng{};
    QString juno{};  // resident registration number "YYMMDD-NNNNNNN"
    QString birthDay{};
    QString bEm{};  // "양" solar / "음" lunar
    QString yBirthDay{};
    QString sex{};  // "남" / "여"
    int nai = 0;    // age, counted the Korean way
    QString post1{};
    QString juso11{};
    QString juso12{};
    QString tel1{};
    QString handphone{};
    QString post2{};
    QString juso21{};
    QString juso22{};
    QString jikup{};
    QString company{};
    QString jikwi{};
    QString buseo{};
    QString tel2{};
    QString fax{};
    QString visitMotive{};
    QString chuimi{};
    double incount = 0;    // visits
    double issueCnt = 0;   // cards issued
    Won outpay{};          // total sales
    Won miPay{};           // outstanding
    Points bonusJanPay{};  // bonus balance
    QString firstDate{};
    QString lastDate{};
    QString dmyn{};  // "발송함" / "발송안함"
    QString dmto{};  // "자택" / "직장"
    QString marryDay{};
    QString mEm{};
    QString yMarryday{};
    QString damdang{};
    QString email{};
    QString imgpath{};  // photo file name inside the images folder
    QString memo{};

    // A visit, payment or package sale on isoDate ("YYYY-MM-DD") counts as a
    // visit only when it is later than the last one: lastDate compares as
    // text (an empty one is lower). Returns whether it counted.
    bool CountVisitOn(const QString& isoDate);

    static const RowBinding<Customer>& Binding();
};

}  // namespace velmira
