// The character's per-frame work allocates nothing but the fades of the rows it removes. This
// binary replaces the global allocator to count, so it is built on its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "game/telas/jogo_test.h"

namespace {

bool contando = false;
size_t alocacoes = 0;

void* aloca(size_t tamanho) {
    if (contando)
        ++alocacoes;
    if (void* p = std::malloc(tamanho ? tamanho : 1))
        return p;
    throw std::bad_alloc();
}

void* alocaAlinhado(size_t tamanho, std::align_val_t alinhamento) {
    if (contando)
        ++alocacoes;
    const size_t a = static_cast<size_t>(alinhamento);
    if (void* p = std::aligned_alloc(a, (tamanho + a - 1) / a * a))
        return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(size_t tamanho) {
    return aloca(tamanho);
}
void* operator new[](size_t tamanho) {
    return aloca(tamanho);
}
void* operator new(size_t tamanho, const std::nothrow_t&) noexcept {
    if (contando)
        ++alocacoes;
    return std::malloc(tamanho ? tamanho : 1);
}
void* operator new[](size_t tamanho, const std::nothrow_t&) noexcept {
    if (contando)
        ++alocacoes;
    return std::malloc(tamanho ? tamanho : 1);
}
void* operator new(size_t tamanho, std::align_val_t alinhamento) {
    return alocaAlinhado(tamanho, alinhamento);
}
void* operator new[](size_t tamanho, std::align_val_t alinhamento) {
    return alocaAlinhado(tamanho, alinhamento);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t, std::align_val_t) noexcept {
    std::free(p);
}

class PersonagemSemAlocar : public JogoTest {};

TEST_F(PersonagemSemAlocar, UpdateFunctionAllocatesOnlyForTheRowsItRemoves) {
    // An endless phase: the track never ends and the character hops on for the whole run.
    ASSERT_TRUE(abreJogo(0, 7));
    ASSERT_TRUE(entra());
    // The test makes the character's frame call itself, so it can count just that call.
    jogo()->setPause(true);
    int quadrosComRemocao = 0;
    for (int quadro = 0; quadro < 600; ++quadro) {
        if (player()->isPronto()) {
            if (ladoLivre())
                player()->moveToRight();
            else
                player()->moveToLeft();
        }
        stepFrames(1);
        const int frente = numeroDaLinhaGrid(Ex_GridGeral.front());
        alocacoes = 0;
        contando = true;
        player()->UpdateFunction(kFrame);
        contando = false;
        if (numeroDaLinhaGrid(Ex_GridGeral.front()) != frente) {
            // The fades of the row it removes: also the proof that the count counts.
            EXPECT_GT(alocacoes, 0u) << "frame " << quadro;
            ++quadrosComRemocao;
        } else {
            EXPECT_EQ(alocacoes, 0u) << "frame " << quadro;
        }
    }
    EXPECT_FALSE(jogo()->isTerminado());
    EXPECT_GT(Ex_Pontos_Tiles, 15);
    EXPECT_GE(quadrosComRemocao, 10);
}
