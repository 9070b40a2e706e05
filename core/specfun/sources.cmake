# The special-function kernels: the shared framework and one family a file
# (paths relative to core/).
list(APPEND ZEL_CORE_SOURCES
  specfun/SpecFramework.cpp
  specfun/Combinatorics.cpp
  specfun/Complex.cpp
  specfun/GammaFunctions.cpp
  specfun/Digamma.cpp
  specfun/Zeta.cpp
  specfun/Pochhammer.cpp
  specfun/IncompleteGamma.cpp
  specfun/IncompleteBeta.cpp
  specfun/ComplexFunctions.cpp
  specfun/ErrorFunctions.cpp
  specfun/ExponentialIntegrals.cpp
  specfun/EllipticIntegrals.cpp
  specfun/CarlsonIntegrals.cpp
  specfun/JacobiElliptic.cpp
  specfun/OrthogonalPolynomials.cpp
  specfun/RatioSeries.cpp
  specfun/DistributionSupport.cpp
  specfun/DistributionsNormal.cpp
  specfun/DistributionsClosedForms.cpp
  specfun/DistributionsGamma.cpp
  specfun/DistributionsBeta.cpp
  specfun/DistributionsDiscrete.cpp
  specfun/HyperNumbers.cpp
  specfun/HypergeometricSeries.cpp
  specfun/Confluent.cpp
  specfun/Gauss.cpp
  specfun/BesselSupport.cpp
  specfun/BesselSteed.cpp
  specfun/BesselHankel.cpp
  specfun/BesselReal.cpp
  specfun/BesselComplex.cpp
  specfun/AiryReal.cpp
  specfun/AiryComplex.cpp
)
