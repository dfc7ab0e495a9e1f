/*
 * Decodes the companion's fixed-size record into CduTypeRecord fields read at fixed byte offsets,
 * and reads the record file into the shared CduData. ReadCduRecordFile bounds the file size and
 * logs any bytes past the record. It then calls DecodeCduRecord, which fills a copy and writes it
 * back only after every field is read.
 */
#include "core/cdu_record.h"

#include "core/byte_record.h"
#include "core/file_helpers.h"
#include "core/log.h"

namespace {

// A companion that writes a longer record is logged once per length, not on every read.
void LogExtraLength(const std::string& path, size_t size) {
    // Only the last length logged is remembered, so a file that alternates between two lengths is
    // logged on each change.
    static size_t logged = 0;
    if (size == logged) return;
    logged = size;
    LogMsg(path + " holds " + std::to_string(size - CduRecordSize) +
           " bytes after its record; they are not read");
}

}  // namespace

bool DecodeCduRecord(std::string_view bytes, CduTypeRecord& record) {
    // This is the only length check here; every offset below lies inside the first CduRecordSize
    // bytes.
    if (bytes.size() < CduRecordSize) return false;
    RecordReader r(bytes);
    // Working on a copy keeps record untouched until the last field is read; fields not listed
    // keep their earlier values.
    CduTypeRecord c = record;
    auto at = [&r](size_t offset, auto& field) {
        r.Seek(offset);
        r.Field(field);
    };
    auto text = [&r](size_t offset, std::string& field, size_t count) {
        r.Seek(offset);
        r.Text(field, count);
    };
    at(0x003B, c.TakeoffThrustLimit);
    at(0x0043, c.TakeoffV1);
    at(0x0045, c.TakeoffV2);
    at(0x0047, c.TakeoffVR);
    at(0x0049, c.ApproachVRef);
    text(0x0057, c.EngineText, 12);
    at(0x0093, c.FmsWeightEntry);
    at(0x00AB, c.ClockOffset);
    at(0x00B5, c.SlatRetractSpeed);
    at(0x00B7, c.FlapRetractSpeed);
    at(0x00B9, c.CruiseAltDiv10);
    at(0x00BB, c.WeightKgs);
    at(0x00BD, c.ThrustReductionAlt);
    at(0x00C1, c.SpeedsCleared);
    text(0x00C5, c.LandingConf, 2);
    at(0x00D3, c.FdClimbLow);
    at(0x00D5, c.FdClimbHigh);
    at(0x00D7, c.TransitionLevel);
    at(0x289B, c.ClockSource);
    at(0x28BB, c.FlexTemp);
    at(0x28DF, c.Minimum);
    at(0x28E3, c.NdFlagCaptain);
    at(0x28E5, c.NdFlagFirstOfficer);
    at(0x28E7, c.NdValue1);
    at(0x28E9, c.NdValue2);
    at(0x28EB, c.AccelerationAlt);
    at(0x28F1, c.FmaValue);
    at(0x28FD, c.RunwayLength);
    text(0x2909, c.ApproachType, 10);
    at(0x2915, c.FmsPhase);
    at(0x291F, c.TransitionAlt);
    record = c;
    return true;
}

bool ReadCduRecordFile(const std::string& path) {
    std::string bytes;
    const FileTake read = ReadFileWithin(path, kCduRecordFileMaxBytes, bytes);
    if (read != FileTake::Done) {
        if (read != FileTake::Refused) LogMsg("Cannot read " + path);
        return false;
    }
    // Checked before decoding, so the extra bytes are logged even though only the record is read:
    // a 10600-byte file logs that 69 bytes follow.
    if (bytes.size() > CduRecordSize) LogExtraLength(path, bytes.size());
    // A 100-byte file logs "Ignored <path>: 100 bytes instead of 10531" and leaves CduData as it
    // was.
    if (!DecodeCduRecord(bytes, CduData)) {
        LogMsg("Ignored " + path + ": " + std::to_string(bytes.size()) + " bytes instead of " +
               std::to_string(CduRecordSize));
        return false;
    }
    return true;
}
