#pragma once

class QDialog;
class QLayout;

namespace velmira {

// The small entry dialogs' layout: their fields above, "적용" and "취소"
// at the bottom right, wired to accept() and reject().
class ApplyCancelLayout {
public:
    static void Install(QDialog* dialog, QLayout* fields);
};

}  // namespace velmira
