#pragma once

class QDialog;
class QLayout;
class QPushButton;

namespace velmira {

// The small entry dialogs' layout: their fields above, "적용" and "취소"
// at the bottom right, wired to accept() and reject(). The two buttons come
// back for a dialog that puts them into its tab order.
class ApplyCancelLayout {
public:
    struct Buttons {
        QPushButton* apply;
        QPushButton* cancel;
    };
    static Buttons Install(QDialog* dialog, QLayout* fields);
};

}  // namespace velmira
