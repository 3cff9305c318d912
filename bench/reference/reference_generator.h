#pragma once
// A generated reference set (the linked file and both index files) of N assignments with
// realistic distributions of administrations, frequencies, classes, hours, sites, points and
// zones, and an electronic notice file whose suppress and withdraw notices refer to some of
// those assignments: some to exactly one, some to an assignment recorded twice, some to none.
// Everything follows from the seed.

#include <QString>

#include <optional>

namespace kn::bench {

struct GeneratorOptions {
    int assignments = 1000000;
    int notices = 10000;          // notices of the file
    double targetShare = 0.5;     // share of suppress and withdraw notices among them
    quint64 seed = 20250314;
};

struct GeneratedSet {
    QString refPath;     // the linked file, ZARNOBASEBETA.mdb
    QString noticeFile;  // notices.txt
    int rows = 0;        // assignments written (N plus one duplicate per "several" notice)
    int sites = 0;
    int points = 0;
    // What the check of all notices must find.
    int single = 0;
    int several = 0;
    int none = 0;
    int others = 0;      // add and modify notices
};

// Writes ZARNOBASEBETA.mdb, ZARNOKTL1.mdb, ZARNOKTL3.mdb and notices.txt into folder (none of
// which may exist). nullopt with error set on failure.
std::optional<GeneratedSet> GenerateReferenceSet(const QString& folder, const GeneratorOptions& options,
                                                 QString& error);

} // namespace kn::bench
