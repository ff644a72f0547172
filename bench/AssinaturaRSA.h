#pragma once
// The reference rate of the benchmarks: RSA PKCS#1 v1.5 signatures of a
// SHA-256 digest through OpenSSL, as "openssl speed rsa2048" makes them (the
// context is set up once), one per iteration, with the given private key.
#include <benchmark/benchmark.h>

#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <cstring>

inline void assinarRSA(benchmark::State& state, EVP_PKEY* chave)
{
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(chave, nullptr);
    EVP_PKEY_sign_init(ctx);
    EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING);
    EVP_PKEY_CTX_set_signature_md(ctx, EVP_sha256());
    unsigned char digest[32];
    std::memset(digest, 0x5A, sizeof digest);
    unsigned char assinatura[512];
    for (auto _ : state) {
        size_t tamanho = sizeof assinatura;
        if (EVP_PKEY_sign(ctx, assinatura, &tamanho, digest, sizeof digest) != 1) {
            state.SkipWithError("EVP_PKEY_sign falhou");
            break;
        }
        benchmark::DoNotOptimize(assinatura);
    }
    EVP_PKEY_CTX_free(ctx);
}
