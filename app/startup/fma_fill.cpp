/*
 * Resets the flight mode annunciator's text table and fills it from a fixed list of column, mode
 * and text entries. Three cells are then given attribute values.
 */
#include "app/startup/fma_fill.h"

#include "core/state/fma_text.h"

namespace {

// One table cell: column and mode locate it through FmaText.At.
struct FmaEntry {
    int column;
    int mode;
    const char* text;
};

// Every cell the start-up names; an empty text is set explicitly, unnamed cells stay empty.
constexpr FmaEntry kFill[] = {
    {1, 1, ""},           {1, 2, ""},         {1, 3, "SPEED"},     {1, 4, "THR IDLE"},
    {1, 5, "MAN TOGA"},   {1, 6, "FMC SPD"},  {1, 7, "FCU SPD"},   {1, 8, "THR IDLE"},
    {1, 9, "SPEED"},      {1, 10, "MACH"},    {1, 11, "THR CLB"},  {1, 12, ""},
    {1, 13, "MACH"},      {1, 14, "IDLE"},    {1, 15, "THR LVR"},

    {2, 1, "HDG"},        {2, 2, ""},         {2, 3, "LOC"},       {2, 4, "LOC*"},
    {2, 5, ""},           {2, 6, "TRACK"},    {2, 7, "RWY"},       {2, 8, "NAV"},
    {2, 9, "ROLLOUT"},    {2, 10, "HDG"},     {2, 11, ""},         {2, 12, "LAND"},
    {2, 13, "FLARE"},     {2, 14, "GA TRK"},  {2, 15, "APP NAV"},

    {3, 1, "G/S*"},       {3, 2, "ALT"},      {3, 3, "OP CLB"},    {3, 4, "V/S"},
    {3, 5, "ALT*"},       {3, 6, "G/S"},      {3, 7, "SRS"},       {3, 8, "SRS"},
    {3, 9, ""},           {3, 10, "DES"},     {3, 11, "VNAV ALT"}, {3, 12, "FLARE"},
    {3, 13, "TCAS"},      {3, 14, "ALT CRZ"}, {3, 15, "EXP CLB"},

    {4, 1, "AP1"},        {4, 2, "F/D"},      {4, 3, "AP2"},       {4, 4, "AP1+2"},
    {4, 5, ""},

    {5, 1, "ARM"},

    {6, 1, "LNAV"},       {6, 2, "LOC"},      {6, 3, "LOC"},       {6, 4, "ROLLOUT"},
    {6, 5, "     NAV"},   {6, 6, "NAV"},

    {7, 1, "VNAV"},       {7, 2, "G/S"},      {7, 3, "FLARE"},     {7, 4, "V/S"},
    {7, 5, "ALT  "},      {7, 6, "CLB     "}, {7, 7, "CLB"},       {7, 9, "FINAL"},
    {7, 10, "FINAL APP"}, {7, 11, "ALT G/S"}, {7, 12, "TCAS"},     {7, 14, "ALT CRZ"},
};

}  // namespace

void FillFmaText() {
    // Cleared first, so cells missing from the list, such as column 7 mode 8, stay empty.
    FmaText = {};
    for (const FmaEntry& e : kFill) {
        // A null cell from At skips the entry instead of writing through it.
        if (FmaCell* cell = FmaText.At(e.column, e.mode)) cell->Text = e.text;
    }
    // These three lines use At without a null check, so cells (1,1), (3,6) and (4,5) must exist in
    // the table.
    FmaText.At(1, 1)->AttrB = 1;
    FmaText.At(3, 6)->AttrB = 1;
    FmaText.At(4, 5)->AttrB = 2;
}
