# The numerical functionals (integral, derivative, sum, product), their
# kernels, the expression items that run them, and the root refinement by
# halving.
list(APPEND ZEL_CORE_SOURCES
  numerics/AdaptiveIntegrator.cpp
  numerics/AlternatingSeries.cpp
  numerics/BoundedPieces.cpp
  numerics/ChebyshevDerivative.cpp
  numerics/DerivativeFunctional.cpp
  numerics/DoubleExponential.cpp
  numerics/ExtrapolationTable.cpp
  numerics/FunctionalDispatch.cpp
  numerics/FunctionalErrors.cpp
  numerics/FunctionalHelper.cpp
  numerics/FunctionalItems.cpp
  numerics/GaussKronrod.cpp
  numerics/IntegralFunctional.cpp
  numerics/IntegrationWorkspace.cpp
  numerics/Intervals.cpp
  numerics/KernelSamples.cpp
  numerics/ProgramSamples.cpp
  numerics/QuadratureConstants.cpp
  numerics/RootHalving.cpp
  numerics/RootOfExpression.cpp
  numerics/SumProductFunctional.cpp
)
