// A PKCS#11 module for tests that passes every call to the real module named by
// ESOCIAL_TESTE_PKCS11_REAL, except the login while ESOCIAL_TESTE_PKCS11_LOGIN holds a return code
// (hexadecimal, e.g. "A4" for a blocked PIN): then every login answers that code, as a token
// would after too many wrong PINs.
#include <p11-kit/pkcs11.h>

#include <dlfcn.h>
#include <cstdlib>

namespace {

CK_FUNCTION_LIST lista;
CK_C_Login loginReal = nullptr;

CK_RV loginFalho(CK_SESSION_HANDLE sessao, CK_USER_TYPE usuario, CK_UTF8CHAR_PTR pin, CK_ULONG tamanho)
{
    const char* codigo = std::getenv("ESOCIAL_TESTE_PKCS11_LOGIN");
    if (codigo && *codigo) return std::strtoul(codigo, nullptr, 16);
    return loginReal(sessao, usuario, pin, tamanho);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) CK_RV C_GetFunctionList(CK_FUNCTION_LIST_PTR_PTR ppFunctionList)
{
    if (!ppFunctionList) return CKR_ARGUMENTS_BAD;
    if (!loginReal) {
        const char* real = std::getenv("ESOCIAL_TESTE_PKCS11_REAL");
        void* handle = real ? dlopen(real, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE) : nullptr;
        auto obter = handle ? reinterpret_cast<CK_C_GetFunctionList>(dlsym(handle, "C_GetFunctionList")) : nullptr;
        CK_FUNCTION_LIST_PTR realList = nullptr;
        if (!obter || obter(&realList) != CKR_OK || !realList) return CKR_GENERAL_ERROR;
        lista = *realList;
        loginReal = lista.C_Login;
        lista.C_Login = &loginFalho;
    }
    *ppFunctionList = &lista;
    return CKR_OK;
}
