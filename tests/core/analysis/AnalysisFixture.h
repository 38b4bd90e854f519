#pragma once

#include "support/core/TempHome.h"

#include "core/analysis/AnalysisRequest.h"
#include "core/analysis/AnalysisRows.h"

#include <gtest/gtest.h>
#include <QVariantMap>

namespace velmira::test {

// Inserts one row; the map's keys are field names of the table.
void InsertRow(Dm& dm, const QString& table, const QVariantMap& values);

// A request for item over a period, with conditions and sort added later.
AnalysisRequest Request(int item, const QString& start = QStringLiteral("2024-03-01"),
                        const QString& end = QStringLiteral("2024-03-31"));

// One column of every row (masked as the grid shows it).
QStringList ColumnTexts(const AnalysisRows& rows, const QString& field);

// A fresh home with a small shop: four customers, visits, sales, packages,
// products, suppliers, store movements and reservations around March 2024.
class AnalysisFixture : public ::testing::Test {
protected:
    void SetUp() override;
    Dm& dm() { return *db.dm; }

    TempHome home;
    OpenedDatabase db;
};

}  // namespace velmira::test
