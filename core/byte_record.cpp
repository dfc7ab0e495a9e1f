/*
 * Counts the whole records in a size, logging any trailing partial bytes with the file's name.
 */
#include "core/byte_record.h"

#include "core/log.h"

size_t WholeRecordCount(size_t size, size_t recordSize, const std::string& name) {
    if (size % recordSize != 0)
        LogMsg(name + ": partial last record of " + std::to_string(size % recordSize) +
               " bytes ignored");
    return size / recordSize;
}
