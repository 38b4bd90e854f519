#pragma once

class QWidget;

namespace velmira {

class Dm;

// "거래처별 거래 내역 출력": the whole ledger grouped by supplier, with
// each supplier's count of rows, in the report preview. It covers every
// date and every supplier.
class TFrmRepCompanyIO {
public:
    explicit TFrmRepCompanyIO(Dm& dm, QWidget* parent = nullptr) : m_dm(dm), m_parent(parent) {}

    // Shows the report; a failure to read the ledger is told through
    // Prompter and nothing is shown (false).
    bool Preview();

private:
    Dm& m_dm;
    QWidget* m_parent;
};

}  // namespace velmira
