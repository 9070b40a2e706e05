# Special-function kernels, one family a file (paths relative to core/).
list(APPEND ZEL_CORE_SOURCES
  specfun/ComplexFunctions.cpp
  specfun/ErrorFunctions.cpp
  specfun/ExponentialIntegrals.cpp
  specfun/EllipticIntegrals.cpp
  specfun/CarlsonIntegrals.cpp
  specfun/JacobiElliptic.cpp
  specfun/OrthogonalPolynomials.cpp
)
