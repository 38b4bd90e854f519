#pragma once

#include <QObject>

#include <functional>
#include <map>

class QWidget;

namespace velmira {

// Keyboard of a list screen, watched on its grid: Insert adds, Enter or F1
// edits, Delete deletes, Space finds and Esc closes. Keys without an action
// keep their usual meaning.
class ListKeys : public QObject {
    Q_OBJECT

public:
    explicit ListKeys(QWidget* list);

    ListKeys& OnInsert(std::function<void()> action);
    ListKeys& OnEdit(std::function<void()> action);  // Enter, F1
    ListKeys& OnDelete(std::function<void()> action);
    ListKeys& OnFind(std::function<void()> action);   // Space
    ListKeys& OnClose(std::function<void()> action);  // Esc
    ListKeys& Bind(int key, std::function<void()> action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::map<int, std::function<void()>> m_keys;
};

}  // namespace velmira
