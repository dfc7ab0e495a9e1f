#pragma once
// Conditioning of the poll's flight data in the first half of the data cycle: dropped
// samples held, values filtered per cycle and clipped, and the simulated sensor failures
// (unreliable airspeed, attitude and heading offsets, windshear loss) applied to the raw
// values before the filters. Each function is one step at its place in ShowData.

// Airspeed sample hold: an airspeed of exactly 0 in the air is a dropped sample.
void ShowDataAirspeedHold();
// Simulated unreliable airspeed of the air-data failures (not on page 7).
void ShowDataUnreliableAirspeed();
// The headwind component lost while the windshear simulation runs.
void ShowDataWindshearLoss();
// Barometric altitude clipped to 65000 ft.
void ShowDataAltitudeClip();
// Throttles 2 to 4 and the weights, while connected.
void ShowDataThrottlesWeights();
// Airspeed failure by failure code, then the vertical speed filter.
void ShowDataVerticalSpeed();
// Airspeed filter, attitude and heading failures and filters, altitude filter.
void ShowDataConditioning();
// Other side's altitude and the altitude discrepancy; simulator state flags.
void ShowDataOtherSideAltitude();
void ShowDataStateFlags();
// Body accelerations read by the flight director.
void ShowDataAccelerations();
// Airspeed limit and true-airspeed hold.
void ShowDataAirspeedLimit();
void ShowDataTrueAirspeedHold();

// Clears the conditioning's own state (held samples, alert and frozen-position counters).
void ResetFlightDataConditioning();
