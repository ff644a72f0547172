// Suites of every kind the per-suite registration meets, for its check
// (ConferirSuites.cmake): passed, skipped, skipped beside a failure,
// parameterised, disabled. Not part of the suite itself.
#include <gtest/gtest.h>

#include <string>

TEST(Passa, Passa) { SUCCEED(); }
TEST(Passa, Pulado) { GTEST_SKIP() << "pulado de propósito"; }
TEST(Passa, DISABLED_Nunca) { FAIL() << "um caso desligado não roda"; }

TEST(TodosPulados, Pulado) { GTEST_SKIP() << "pulado de propósito"; }

TEST(DoisPulados, Primeiro) { GTEST_SKIP() << "pulado de propósito"; }
TEST(DoisPulados, Segundo) { GTEST_SKIP() << "pulado de propósito"; }

// A failure among skipped cases fails the suite: it is never a skipped test.
TEST(PuladoEFalho, Pulado) { GTEST_SKIP() << "pulado de propósito"; }
TEST(PuladoEFalho, Falha) { FAIL() << "falha de propósito"; }

TEST(DISABLED_Desligado, Falha) { FAIL() << "uma suite desligada não roda"; }

class Parametros : public testing::TestWithParam<int> {};
TEST_P(Parametros, Positivo) { EXPECT_GT(GetParam(), 0); }
INSTANTIATE_TEST_SUITE_P(Lista, Parametros, testing::Values(1, 2));

// Parameters whose printed values hold the characters that split or join the
// items of a CMake list: each suite is still one test, with all its cases,
// and the suites listed between them are still found.
class Abre : public testing::TestWithParam<std::string> {};
TEST_P(Abre, NaoVazio) { EXPECT_FALSE(GetParam().empty()); }
INSTANTIATE_TEST_SUITE_P(Estranhos, Abre, testing::Values("[a", "b;c"));

class Fecha : public testing::TestWithParam<std::string> {};
TEST_P(Fecha, Pulado) { GTEST_SKIP() << "pulado de propósito"; }
INSTANTIATE_TEST_SUITE_P(Estranhos, Fecha, testing::Values("d\\", "e]"));
