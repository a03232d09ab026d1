#pragma once

#include <QString>

namespace ombrel {

// "h:m:s" without leading zeros, as the "Processed in: " line shows it (75 s: "0:1:15").
QString elapsedTimeText(qint64 seconds);
// "hh:mm:ss" with two digits each, as the end-of-run alert shows it (75 s: "00:01:15").
QString elapsedClockText(qint64 seconds);

} // namespace ombrel
