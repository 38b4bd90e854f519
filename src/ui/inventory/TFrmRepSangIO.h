#pragma once

#include <QDate>

class QWidget;

namespace velmira {

class Dm;

// "기간 거래내역 출력": every supplier's ledger rows of a period, with
// their kind and the sum, in the report preview.
class TFrmRepSangIO {
public:
    explicit TFrmRepSangIO(Dm& dm, QWidget* parent = nullptr) : m_dm(dm), m_parent(parent) {}

    // Shows the report; a refused period is told through Prompter and
    // nothing is shown (false).
    bool Preview(const QDate& from, const QDate& to);

private:
    Dm& m_dm;
    QWidget* m_parent;
};

}  // namespace velmira
