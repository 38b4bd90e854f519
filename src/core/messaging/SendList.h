#pragma once

#include <QString>

namespace velmira {

// One batch handed to the service: entries "name:number;" one after
// another, and how many there are.
struct SendList {
    QString text;
    int count = 0;
};

}  // namespace velmira
