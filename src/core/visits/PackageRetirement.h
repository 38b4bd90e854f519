#pragma once

namespace velmira {

class Dm;

// Moves used-up packages into the history of completed ones.
class PackageRetirement {
public:
    // Copies every Registry row with JanCnt < 1 (all customers) into
    // UsedRegistry with GDate today and deletes it, in one transaction. A
    // package a working line still holds a use of stays. Returns the number
    // retired.
    static int RetireUsedPackages(Dm& dm);
};

}  // namespace velmira
