#pragma once
// The link's fuel reader (fsFuelEx) into FuelTank1 to FuelTank6, its result kept in
// Program.LinkResult. The data cycle and the fuel pages of the system display call it.
void ReadFuelExport();
