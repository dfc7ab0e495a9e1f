#pragma once
// The failure codes of the systems companion (seven digits: the ATA chapter, then the
// failure), named once here and used by name everywhere. Keep each chapter sorted by code.
#include <cstdint>

// 21 air conditioning and pressurisation

// 22 auto flight

// 24 electrical power

// 26 fire protection

// 27 flight controls

// 28 fuel

// 29 hydraulic power

// 30 ice and rain protection

// 31 indicating and recording

// 32 landing gear

// 34 navigation

// 36 pneumatic

// 49 auxiliary power unit

// 70-80 engines
