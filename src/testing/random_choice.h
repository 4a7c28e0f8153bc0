// Choices drawn for generated test inputs, for the property tests that
// steer a reader with values of their own.
#ifndef SIDSTAR_TESTING_RANDOM_CHOICE_H_
#define SIDSTAR_TESTING_RANDOM_CHOICE_H_

#include <cstddef>
#include <random>
#include <string>

namespace sidstar {

// One of the first `good` of `choices`, or with `hostile` any of them.
template <size_t N>
std::string Pick(std::mt19937& random, const char* const (&choices)[N], size_t good, bool hostile) {
  return choices[std::uniform_int_distribution<size_t>(0, (hostile ? N : good) - 1)(random)];
}

}  // namespace sidstar

#endif  // SIDSTAR_TESTING_RANDOM_CHOICE_H_
