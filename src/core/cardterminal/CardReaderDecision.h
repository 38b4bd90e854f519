#pragma once

#include <QString>

namespace velmira {

// What the customer workspace does about a card read.
struct CardReaderDecision {
    enum class Kind {
        OpenVisit,         // make customerNo current and open its visit entry
        OpenCurrentVisit,  // open the visit entry for the current customer
        OfferNewCustomer,  // ask `text` (Yes/No); Yes registers cardNumber (NewCustomerWithGono)
        Message,           // show `text`; nothing else happens
    };
    Kind kind = Kind::Message;
    qint64 customerNo = 0;
    QString cardNumber;
    QString text;

    friend bool operator==(const CardReaderDecision&, const CardReaderDecision&) = default;
};

}  // namespace velmira
