/*
 * Carries out what the settings and type readers ask for: each set flag of the follow-up record
 * triggers one action, in the fixed order below.
 */
#include "app/startup/reading_follow_ups.h"

#include "core/main_window.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "gl/glyph_lists.h"
#include "gl/relist.h"
#include "gl/text.h"
#include "nd/navaid_database.h"
#include "platform/window.h"

namespace {
// Starts loading only when the navaid database is empty; enables the main window's "NavaidsLoader"
// timer when both exist, and calls NavaidsLoader_Timer once right away.
void StartNavaidsLoader() {
    if (!NavaidDatabaseEmpty()) return;
    if (Program.MainWindow)
        if (Timer* timer = Program.MainWindow->timer("NavaidsLoader")) timer->setEnabled(true);
    NavaidsLoader_Timer();
}
}  // namespace

void FollowSettingsReading(const SettingsFollowUp& followUp) {
    if (followUp.rebuildLists) Relist();
    if (followUp.reloadFont) CheckFont();
    if (followUp.toggleTitleBar) ToggleTitleBar();
    if (followUp.toggleFrame) ToggleFrame();
    if (followUp.checkNavaids) StartNavaidsLoader();
}

void FollowTypeReading(const TypeFollowUp& followUp) {
    // Measured with the font chosen in the settings.
    if (followUp.measureFmaWidths) MeasureFmaWidths(Settings.Font);
}
