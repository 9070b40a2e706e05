# Special-function kernels (paths relative to core/).
list(APPEND ZEL_CORE_SOURCES
  specfun/HyperNumbers.cpp
  specfun/HypergeometricSeries.cpp
  specfun/Confluent.cpp
  specfun/Gauss.cpp
)
