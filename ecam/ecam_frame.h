#pragma once
// The ECAM frame: one drawing procedure for both ECAM units. In the upper role (setting
// LowerECAMF3 false) it draws the E/WD or the page SdPageSel selects; in the lower role the
// SD page. Every call also runs the ECAM logic: panel inputs, oil and cabin values, flight
// phase, SD page choice and the CRUISE flag.

void crtEngine(double x, double y);

// The two ECAM settings every ECAM call treats as off, put back when the call ends, so
// that what the operator set is what is saved.
class EcamFrameSettings {
  public:
    EcamFrameSettings();
    ~EcamFrameSettings();
    EcamFrameSettings(const EcamFrameSettings&) = delete;
    EcamFrameSettings& operator=(const EcamFrameSettings&) = delete;

  private:
    bool oldEcamPage_;
    bool showControls_;
};
