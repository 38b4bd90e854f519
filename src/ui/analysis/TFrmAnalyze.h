#pragma once

#include "core/analysis/AnalysisRequest.h"
#include "ui/analysis/TMyCollection.h"

#include <QDialog>
#include <QHash>

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;

namespace velmira {

class AnalysisGrid;
class AnalysisModel;
class DateEdit;
class RecipientList;
class Dm;

// "분석": the analysis screen. The operator picks a data set from the list,
// narrows it with range conditions, sorts it, hides columns, sums a column,
// prints it, exports it and prints address labels for its customers. The
// grid reads a page at a time; counts and sums come from the database.
//
// The period starts as the current month when the screen opens; coming
// back from a dialog leaves it as the operator set it. Separators of the
// list cannot be chosen, so the grid and the enabling always belong to the
// data set shown.
class TFrmAnalyze : public QDialog {
    Q_OBJECT

public:
    explicit TFrmAnalyze(Dm& dm, QWidget* parent = nullptr);
    ~TFrmAnalyze() override;

    QComboBox* ItemBox() const { return m_items; }
    DateEdit* SDate() const { return m_sDate; }
    DateEdit* EDate() const { return m_eDate; }
    AnalysisGrid* Grid() const { return m_grid; }
    AnalysisModel* Model() const { return m_model; }
    QMenu* PopupMenu() const { return m_popup; }
    QPushButton* Button(const QString& caption) const { return m_buttons.value(caption); }
    QAction* MenuAction(const QString& caption) const { return m_actions.value(caption); }
    QString CountText() const;
    QStringList ConditionLines() const;
    QString SortLine() const;
    const TMyCollection& Conditions() const { return m_conditions; }
    // The data set shown, -1 when none.
    int ShownItem() const { return m_shown; }
    const AnalysisRequest& Request() const { return m_request; }

    // Chooses an item as the list does (runs "열기"; a separator runs nothing).
    void ChooseItem(int index);

    void btnOpenClick();
    void btnFixClick();
    void btnPrintClick();
    void btnSaveClick();
    void btnCloseClick();
    void menuFilterClick();
    void menuFilterClearClick();
    void menuSortAscClick() { SortBy(false); }
    void menuSortDescClick() { SortBy(true); }
    void menuHideClick();
    void menuShowClick();
    void menuLabelClick();
    void menuMessageClick();
    void menuEmailClick();
    void menuSumClick();

    // Sets the enabling of the popup menu (as it does when it pops up).
    void UpdatePopup();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* AddButton(const QString& caption, void (TFrmAnalyze::*handler)());
    QAction* AddAction(QMenu* menu, const QString& caption, void (TFrmAnalyze::*handler)());
    void OnItemActivated(int index);
    // Runs the request; false (grid emptied) when refused or cancelled.
    bool Run();
    // Runs again with the current conditions and sort, then the saved layout.
    void Rerun();
    void SortBy(bool descending);
    // The people of the shown data set handed to open, when there are any.
    void WithRecipients(const std::function<void(RecipientList)>& open);
    void SaveLayout();
    void ShowLines();
    void ShowCount();
    void UpdateButtons();
    QString ShownText() const;

    Dm& m_dm;
    AnalysisModel* m_model;
    AnalysisGrid* m_grid;
    QComboBox* m_items;
    DateEdit* m_sDate;
    DateEdit* m_eDate;
    QLabel* m_count;
    QListWidget* m_conditionList;
    QListWidget* m_sortList;
    QMenu* m_popup;
    QHash<QString, QPushButton*> m_buttons;
    QHash<QString, QAction*> m_actions;

    TMyCollection m_conditions;
    AnalysisRequest m_request;
    int m_shown = -1;
};

}  // namespace velmira
