#pragma once
// A generated electronic notice file of N notices, as an administration would send it:
// Windows-1252 text with CR LF line ends, a few free lines at the top, a header whenever the
// administration changes, the notices, and the tail with the count.
//
// The notices mix the four types (T11 point-to-point links with several antenna sections and
// receiving stations, T12 base stations with zone, circle and multipoint receiving areas, T13
// receiving stations with their transmitting stations, T14 mobile stations in a zone) and the
// four intents. Own sites, rotational sectors, points, coordinations, call signs, natures of
// service, agencies and remarks come in realistic numbers, within the record's limits. Some
// notices repeat what the potential-target search compares of an earlier notice of the same
// administration (a second link on the same path, a modification that keeps frequency and
// site, the suppression or withdrawal of a notice sent earlier in the file); every other
// notice is kept clear of all earlier ones, so the load lists exactly the planned ones.
// The plan is worked out on each notice as the reader hands it to the load (read back from
// its own text), so whatever the reader fills in, the plan sees too.
// Everything follows from the seed.
//
// With everyCase, the file also holds every case a notice screen has to carry through an
// update: it opens with planned notices (every type with every intent, an unknown intent and
// none at all; every kind of receiving area; sections that hold only their receiving area or
// only their sectors; lists of six; full coordinations; stations of a kind their screen cannot
// show) and draws the rest of its notices from wider ranges than a real file shows.

#include "records/notice.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace kn::bench {

// What the load's potential-target search makes of a sequence of notices, each taken as the
// reader hands it over: a modify, suppress or withdraw notice has its target completed by
// then, so its own zone, point, class of operation or hours may be its target's. The
// comparisons are the search's: texts without regard to case, numbers as numbers, an empty
// stored value equal to nothing; by zone when the notice has one, else by its first point
// against every point of a stored notice's site, with the class of operation when it has one.
class PotentialTargetPlan {
public:
    // True when the search run for ntc finds a notice stored before it.
    bool finds(const Notice& ntc) const;
    // True when ntc has the administration, frequency, classes, hours and zone or point of a
    // stored notice, whatever the class of operation: a notice meant to stay clear must not.
    bool comesNear(const Notice& ntc) const;
    // ntc as the load stores it: later notices find it by its zone and by each of its points.
    void store(const Notice& ntc);

private:
    // What the search compares, class of operation aside -> the classes stored under it
    // ("" for none).
    QHash<QString, QStringList> m_stored;
};

struct NoticeFileOptions {
    int notices = 10000;
    quint64 seed = 20250611;
    bool everyCase = false;
};

struct NoticeFileSummary {
    qint64 bytes = 0;
    int notices = 0;
    std::array<int, 4> byType{};    // T11, T12, T13, T14
    std::array<int, 4> byIntent{};  // ADD, MODIFY, SUPPRESS, WITHDRAW
    int headers = 0;
    int antennas = 0;
    int sectors = 0;
    int stations = 0;
    int points = 0;        // points of multipoint stations
    int coordinations = 0;
    int callSigns = 0;
    int remarks = 0;
    int plannedMatches = 0;  // notices that must be listed as potential targets
    int planned = 0;         // with everyCase: the planned notices the file opens with
};

// Writes the file at path (replacing it only once complete). nullopt, with error set to
// "Error N : description", when it cannot be written.
std::optional<NoticeFileSummary> WriteNoticeFile(const QString& path, const NoticeFileOptions& options,
                                                 QString& error);

} // namespace kn::bench
