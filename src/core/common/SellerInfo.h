#pragma once

#include <QString>

namespace velmira {

// The seller's contact details from SaleInfo.ini (section "SalesInfo"),
// read only; each missing value falls back to our own.
struct SellerInfo {
    QString home;
    QString email;
    QString name;
    QString tel;

    static SellerInfo Read(const QString& iniPath);
    static SellerInfo Read();  // from the current home
};

}  // namespace velmira
