#pragma once

#include <QString>

namespace velmira {

// The seller's contact details from SaleInfo.ini (section "SalesInfo"),
// read only. A missing file or key leaves the value empty: the screens show
// nothing rather than contact details nobody answers.
struct SellerInfo {
    QString home;
    QString email;
    QString name;
    QString tel;

    static SellerInfo Read(const QString& iniPath);
    static SellerInfo Read();  // from the current home
};

}  // namespace velmira
