// The colour engine's formulas on plain triples: the colour-space
// conversions that start from X, Y, Z (or L*, a*, b*) and the colour
// differences between a standard (t) and a sample (s).  The entry points in
// ColorEngine.h drive them through their tables; they are declared here so
// that each formula can also be checked on its own.
//
// Every routine reads all of its inputs before it writes its output, so the
// output may overlap an input triple.
#pragma once

// Colour spaces.  On failure the three outputs are FLT_MAX and 0 is returned.

// L*, a*, b* (CIE 1976) of X, Y, Z against the white point Xn, Yn, Zn.
// Fails when a white-point component or a ratio X/Xn, Y/Yn, Z/Zn is zero.
int XyzToLab(const double* xyz, const double* white, double* out);

// The same from the ratios X/Xn, Y/Yn, Z/Zn.  Fails when a ratio is zero.
int LabFromRatios(const double* ratios, double* out);

// The same from X, Y, Z as three values (passed in registers) and the
// reciprocals 1 / Xn, 1 / Yn, 1 / Zn of the white point: the ratios are the
// products.  Fails when a ratio is zero.
int LabOfXyzValues(double x, double y, double z, const double* inverseWhite, double* out);

// Both at once for a pair of colours (standard and sample), each the same
// as alone.  Fails, both outputs FLT_MAX, when a ratio of either is zero.
int LabPairFromRatios(const double* ratiosT, const double* ratiosS, double* outT, double* outS);

// L*a*b* of n colours given by X, Y, Z (n rows of three values) and the
// reciprocals of their white point, each the same as LabOfXyzValues alone;
// out (n rows of three) may be xyz.  ok[i] is 1, or 0 where a ratio of
// colour i is zero (its row then FLT_MAX).
void LabOfXyzRows(const double* xyz, int n, const double* inverseWhite, double* out, unsigned char* ok);

// f(t) of L*a*b* on eight values t[0..7]: the cube root above (6/29)^3,
// 7.787 t + 16/116 at and below it.
void LabCurve(const double* t, double* f);

// L*, C*, h (0 <= h < 360 degrees) of L*, a*, b*.  Always succeeds.
void LabToLch(const double* lab, double* out);

// Hunter L, a, b.  Fails when a white-point component or Y/Yn is zero.
int XyzToHunterLab(const double* xyz, const double* white, double* out);

// Y, x, y.  Fails when X + Y + Z is zero.
int XyzToYxy(const double* xyz, double* out);

// Colour differences, sample minus standard.  Each returns 1 on success; the
// one-value formulas write out[0] only, the four-value formulas out[0..3]
// (total, then lightness, chroma and hue terms; FMC-2: total, lightness,
// red-green, yellow-blue).  params may be null for the defaults; parameters
// that are not positive finite numbers are refused (0, output unchanged).

// From L*a*b* triples.
int DeltaEab(const double* t, const double* s, const double* params, double* out);
int DeltaECmc(const double* t, const double* s, const double* params, double* out);          // l, c (1, 1)
int DeltaE94(const double* t, const double* s, const double* params, double* out);           // kL, kC, kH (1, 1, 1)
int DeltaE94Geometric(const double* t, const double* s, const double* params, double* out);  // kL, kC, kH (2, 1, 1)
int DeltaE2000(const double* t, const double* s, const double* params, double* out);         // kL, kC, kH (1, 1, 1)
// DeltaE2000 of n pairs (t and s n rows of three, out n rows of four), the
// parameters read once; each pair the same as alone.
int DeltaE2000Rows(const double* t, const double* s, int n, const double* params, double* out);
int DeltaEDin99(const double* t, const double* s, const double* params, double* out);
int DeltaEDin99o(const double* t, const double* s, const double* params, double* out);
// From Hunter Lab triples.
int DeltaEHunter(const double* t, const double* s, const double* params, double* out);
// From X, Y, Z triples.
int DeltaEFmc2(const double* t, const double* s, const double* params, double* out);

// CIEDE2000 of two colours given by X, Y, Z (the standard's xT, yT, zT and
// the sample's xS, yS, zS, six values that the calling convention passes in
// registers) and the reciprocals of their white point: the same result as
// LabPairFromRatios on the ratios followed by DeltaE2000, without the
// L*a*b* triples going through memory.  Returns 0 (out unchanged) where
// either of the two would fail.
int Ciede2000OfXyz(double xT, double yT, double zT, double xS, double yS, double zS, const double* inverseWhite,
                   const double* params, double* out);

// The hue angle h' of CIEDE2000 (0..360 degrees) of a' = (1 + G) a* and
// b', as the formula takes it: a' and b' below 2^-52 give the axis angles;
// a* (of the same sign as a', |a'| / 1.5 <= |a*| <= |a'|) settles the
// quadrant and the way the angle is computed.
double Ciede2000HueAngle(double aPrime, double bPrime, double aStar);

// The hue weight T of CMC(l:c) for the standard's hue angle in degrees.
double CmcHueWeight(double hueT);
