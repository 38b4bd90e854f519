#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

struct SimRequest;

// The service's web pages as the simulator shows them: a small HTML page
// naming the page and echoing the query and the posted form fields, decoded,
// so a test can read back what the program sent.
class SimWebPage {
public:
    // True for the paths the service has pages at.
    static bool IsPage(const QByteArray& path);
    static QByteArray Render(const SimRequest& request);

    // "a=1&b=x%20y" (also "+" for space; trailing NUL bytes dropped) as pairs.
    static QList<QPair<QString, QString>> DecodeForm(QByteArray body);
};
