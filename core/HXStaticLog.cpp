/*
 * Forwards the line from a constructor, so a namespace-scope object logs during static
 * initialisation.
 */
#include "core/HXStaticLog.h"

#include "platform/Log.h"

HXStaticLog::HXStaticLog(const char* line) { QKLogAtLoad(line); }
