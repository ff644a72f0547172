// Suites of every kind the per-suite registration meets, for its check
// (ConferirSuites.cmake): passed, skipped, skipped beside a failure,
// parameterised, disabled. Not part of the suite itself.
#include <gtest/gtest.h>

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
