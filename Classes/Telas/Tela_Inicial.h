// The main menu: the title, the chosen character idling through four animations, a scrolling
// tips line, the play button and eight buttons with tooltips that open the other screens.
#pragma once

#include <string>
#include <vector>

#include "Telas/Rotas.h"
#include "Telas/TelaLayout.h"
#include "engine/timeline_animation.h"

namespace engine {
class Label;
class LayerGradient;
class PushButton;
}  // namespace engine

class Tela_Inicial : public TelaLayout,
                     public ComInstancia<Tela_Inicial>,
                     public MenuDasTelas,
                     public engine::TimelineSequenceDelegate {
  public:
    static const TelaTabela& tabela();
    // A new scene tagged 996 holding a new menu, which becomes the current instance; null when
    // the layout cannot be read.
    static engine::Scene* get_Scene();
    // The menu's character, for the overlays that show it; null without a menu.
    static engine::TimelineAnimation* personagemDoMenu();

    void onEnter() override;
    void onExit() override;
    void onNodeLoaded(engine::Node* raiz, engine::NodeLoader* loader) override;
    // The character reports the end of each pass of his idle sequence.
    void onSequenceEnded(engine::TimelineAnimation* animacao,
                         const std::string& sequencia) override;

    // The menu's character, which the character, boot and level-select screens borrow.
    engine::TimelineAnimation* get_Gaf_Sprite() const { return _Gaf_Sprite; }
    // Stops the character and moves its holder (with him) under `node`.
    void Gaf_Muda_Parent(engine::Node* node) override;
    // Brings him back onto the menu, dressed as stored, idling again.
    void Gaf_Recupera_Parent_Original() override;
    // Shows the message button with the badge while an answer is unread.
    void atualizaBtnSuporte() override;
    engine::Node* getCamada() override { return this; }

    void onPlayClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onConfigClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onVoteClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onPlacarClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onConquistasClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onSkinsClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onItensClicked(engine::Ref* sender, engine::ControlEvent evento);
    // The rating dialog calls it too, with no sender and the release inside.
    void onComentarioClicked(engine::Ref* sender, engine::ControlEvent evento) override;
    void onInfoClicked(engine::Ref* sender, engine::ControlEvent evento);
    void keyReleased(int codigo);

    // True while the tooltip has not yet faded in past 240: a press that short opens the screen.
    bool verificaInfo();
    void exibeInfoBotao(engine::Vec2 posicao, const std::string& texto);
    void actionInfinita(engine::Label* label, engine::Vec2 inicio);
    void preencheVetorDicas();

  protected:
    Tela_Inicial();
    ~Tela_Inicial() override;

  private:
    struct BotaoDica;
    void onBotaoDica(const BotaoDica& botao, engine::Ref* sender, engine::ControlEvent evento);
    void rolaDica(engine::Label* label, engine::Vec2 inicio);

    // The line of tips running across the screen.
    engine::Label* _labelDica = nullptr;
    // The title shown while a button is held, on its gradient.
    engine::Node* _tooltip = nullptr;
    engine::Label* _textoTooltip = nullptr;
    engine::LayerGradient* _fundoTooltip = nullptr;

    engine::Label* _label_1 = nullptr;
    engine::Label* _label_2 = nullptr;
    engine::Label* _label_3 = nullptr;
    engine::Node* _node_pos = nullptr;
    engine::PushButton* _btn_play = nullptr;
    engine::PushButton* _btn_placar = nullptr;
    engine::PushButton* _btn_conquistas = nullptr;
    engine::PushButton* _btn_vote = nullptr;
    engine::PushButton* _btn_skins = nullptr;
    engine::PushButton* _btn_config = nullptr;
    engine::PushButton* _btn_comentario_1 = nullptr;
    engine::PushButton* _btn_comentario_2 = nullptr;
    engine::PushButton* _btn_itens = nullptr;

    engine::TimelineAnimation* _Gaf_Sprite = nullptr;
    engine::Node* _suporte = nullptr;
    int _contador = 0;
    std::vector<std::string> _dicas;
    bool _segurando = false;
};

class Tela_Inicial_Loader : public TelaLoader<Tela_Inicial, Tela_Inicial_Loader> {};
