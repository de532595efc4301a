// measure --plot FILE.svg: the reflectance curve of each reading, one line
// each, over labelled axes (wavelength in nm, reflectance in %).
#pragma once

#include <string>
#include <vector>

#include "Reading.h"

namespace velto::cli {

std::string SvgPlot(const std::vector<Reading>& readings, const std::string& title);

}  // namespace velto::cli
