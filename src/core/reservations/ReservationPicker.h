#pragma once

#include <QString>

#include <vector>

namespace velmira {

class Dm;
struct Reservation;

// A registered customer offered by the picker.
struct PickerCustomer {
    qint64 no = 0;
    QString gono;
    QString name;
    QString tel1;
    QString handphone;
};

// One of that customer's open packages.
struct PickerPackage {
    QString clinicName;
    int janCnt = 0;
    QString damdang;
};

// Choosing the person of a booking from the customer register.
class ReservationPicker {
public:
    // Customers whose name contains the text anywhere (as plain text; an
    // empty text lists everyone), by name and number.
    static std::vector<PickerCustomer> Customers(Dm& dm, const QString& nameText);
    // The customer's open packages in order of entry.
    static std::vector<PickerPackage> Packages(Dm& dm, const QString& gono);

    // What a double-click takes: the current package's treatment and staff
    // (when the customer has one), then the customer's name and phones. A
    // double-click on a customer therefore also takes their current package.
    static void Take(Reservation& reservation, const PickerCustomer* customer, const PickerPackage* package);
};

}  // namespace velmira
