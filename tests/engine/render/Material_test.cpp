/*
 * Pins down who owns which material data. A renderer hands out the shared material as it is, but a
 * call to material() gives the renderer a copy of its own, made on the first call and kept until
 * another material is assigned. Property blocks lie on top of the material and are copied when
 * set. The remaining checks show that properties and keywords behave as a plain value that can be
 * copied.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "tests/common/EngineTest.h"

namespace engine {
namespace {

const Color kRed(1, 0, 0, 1);
const Color kGreen(0, 1, 0, 1);

class Materials : public testing::EngineTest {
protected:
    // Replaces whatever material the primitive came with, so tiles made from the same pointer
    // share one Material.
    MeshRenderer* MakeTile(const std::shared_ptr<Material>& shared) {
        auto* renderer = CreatePrimitiveObject(PrimitiveType::Quad, "Tile")->GetComponent<MeshRenderer>();
        renderer->SetSharedMaterial(shared);
        return renderer;
    }
};

TEST_F(Materials, WritingThroughMaterialCopiesOnceAndLeavesTheSharedOneAlone) {
    auto grid = std::make_shared<Material>("Unlit/Color");
    grid->name = "Grid";
    grid->SetFloat("_Glow", 0.5f);
    grid->EnableKeyword("_FADE");
    MeshRenderer* a = MakeTile(grid);
    MeshRenderer* b = MakeTile(grid);
    EXPECT_FALSE(a->hasMaterialInstance());

    // The call itself makes the copy, before anything is written. The raw pointer stays usable as
    // long as the renderer holds that instance.
    Material* own = a->material().get();
    own->SetColor(kGreen);
    EXPECT_NE(own, grid.get());
    EXPECT_EQ(a->material().get(), own) << "the second call returns the same instance";
    EXPECT_EQ(a->sharedMaterial().get(), own);
    EXPECT_TRUE(a->hasMaterialInstance());
    EXPECT_EQ(own->name, "Grid (Instance)");
    EXPECT_EQ(own->shader, "Unlit/Color");
    EXPECT_FLOAT_EQ(own->GetFloat("_Glow"), 0.5f);
    EXPECT_TRUE(own->IsKeywordEnabled("_FADE"));

    EXPECT_EQ(grid->color(), Color(1, 1, 1, 1));
    EXPECT_EQ(b->sharedMaterial(), grid);
    // Later changes to the shared material no longer reach the instance.
    grid->SetFloat("_Glow", 2.0f);
    EXPECT_FLOAT_EQ(own->GetFloat("_Glow"), 0.5f);
    EXPECT_FLOAT_EQ(b->sharedMaterial()->GetFloat("_Glow"), 2.0f);

    // Assigning a shared material again drops the instance; the next write copies again.
    a->SetSharedMaterial(grid);
    // The instance may be gone from here on, so own is not used again.
    EXPECT_FALSE(a->hasMaterialInstance());
    EXPECT_NE(a->material().get(), grid.get());
    // The new copy starts from the shared material as it is now, with 2.0 and not the 0.5 of the
    // first instance.
    EXPECT_FLOAT_EQ(a->material()->GetFloat("_Glow"), 2.0f);
}

TEST_F(Materials, RenderersWithoutAMaterialGetAPlainOneAndSetMaterialIsNotCopied) {
    auto* renderer = GameObject::Create("Bare")->AddComponent<MeshRenderer>();
    // Asking for the shared material creates nothing; the following call to material() does.
    EXPECT_EQ(renderer->sharedMaterial(), nullptr);
    EXPECT_EQ(renderer->material()->color(), Color(1, 1, 1, 1));
    EXPECT_EQ(renderer->material()->name, "Default-Material (Instance)");

    auto mine = std::make_shared<Material>();
    renderer->SetMaterial(mine);
    // Compares pointers: the renderer uses the very object it was given.
    EXPECT_EQ(renderer->material(), mine);
}

TEST_F(Materials, PropertiesReadBackByNameOrIdAndCopiesAreIndependent) {
    Material original("UI/Spotlight");
    original.SetVector("_Center", {0.5f, 0.25f, 0, 0});
    original.SetFloat(Material::PropertyToID("_Radius"), 0.2f);
    original.SetColor("_Color", Color(0, 0, 0, 0.75f));
    original.SetInt("_StencilComp", 6);

    EXPECT_EQ(original.GetVector(Material::PropertyToID("_Center")), Vector4(0.5f, 0.25f, 0, 0));
    EXPECT_FLOAT_EQ(original.GetFloat("_Radius"), 0.2f);
    EXPECT_EQ(original.color(), Color(0, 0, 0, 0.75f)) << "the main colour is the _Color property";
    EXPECT_EQ(original.GetInt("_StencilComp"), 6);
    EXPECT_TRUE(original.HasProperty("_Radius"));
    EXPECT_FALSE(original.HasProperty("_Aspect"));
    // A missing property reads as 0, so HasProperty is needed to tell it from one set to 0.
    EXPECT_FLOAT_EQ(original.GetFloat("_Aspect"), 0.0f);

    // A change to the copy must not reach the original, and the values not changed carry over.
    Material copy(original);
    copy.SetFloat("_Radius", 0.4f);
    copy.SetColor(kRed);
    EXPECT_FLOAT_EQ(original.GetFloat("_Radius"), 0.2f);
    EXPECT_EQ(original.color(), Color(0, 0, 0, 0.75f));
    EXPECT_EQ(copy.GetVector("_Center"), Vector4(0.5f, 0.25f, 0, 0));

    // Ids are fixed by the name alone, so statics holding them survive process resets.
    static_assert(Material::PropertyToID("_Fill") == ShaderProperties::PropertyToID("_Fill"));
    EXPECT_NE(Material::PropertyToID("_Fill"), Material::PropertyToID("_Color"));
}

TEST_F(Materials, KeywordsAreASetInEnablingOrder) {
    Material face;
    face.EnableKeyword("_EDITION_REGULAR");
    face.EnableKeyword("_SHINE");
    // A repeat neither adds an entry nor moves the first one.
    face.EnableKeyword("_EDITION_REGULAR");
    EXPECT_EQ(std::vector<std::string>(face.shaderKeywords().begin(), face.shaderKeywords().end()),
              (std::vector<std::string>{"_EDITION_REGULAR", "_SHINE"}));

    // Turning every enabled keyword off, then one on (a card face picking its finish).
    const std::vector<std::string> enabled(face.shaderKeywords().begin(), face.shaderKeywords().end());
    // Walks a copy, because DisableKeyword changes the set that shaderKeywords() shows.
    for (const std::string& keyword : enabled) face.DisableKeyword(keyword);
    face.EnableKeyword("_EDITION_NEGATIVE");
    EXPECT_FALSE(face.IsKeywordEnabled("_SHINE"));
    EXPECT_TRUE(face.IsKeywordEnabled("_EDITION_NEGATIVE"));
    face.DisableKeyword("_NOT_THERE");
    EXPECT_EQ(face.shaderKeywords().size(), 1u);

    const std::vector<std::string> replacement{"A", "B", "A"};
    face.SetShaderKeywords(replacement);
    // The second "A" is dropped and the keyword enabled before is replaced, which leaves A and B.
    EXPECT_EQ(face.shaderKeywords().size(), 2u);
}

TEST_F(Materials, PropertyBlocksOverrideWithoutTouchingTheMaterial) {
    auto bar = std::make_shared<Material>();
    MeshRenderer* renderer = MakeTile(bar);
    EXPECT_FALSE(renderer->HasPropertyBlock());

    MaterialPropertyBlock block;
    block.SetFloat("_Fill", 0.25f);
    renderer->SetPropertyBlock(block);
    block.SetFloat("_Fill", 0.75f);  // not seen until set again
    MaterialPropertyBlock readBack;
    renderer->GetPropertyBlock(readBack);
    EXPECT_FLOAT_EQ(readBack.GetFloat("_Fill"), 0.25f);
    EXPECT_TRUE(renderer->HasPropertyBlock());

    renderer->SetPropertyBlock(block);
    // Read through an id although it was set by name; both reach the same property.
    EXPECT_FLOAT_EQ(renderer->propertyBlock().GetFloat(Material::PropertyToID("_Fill")), 0.75f);
    EXPECT_FALSE(bar->HasProperty("_Fill"));
    EXPECT_FALSE(renderer->hasMaterialInstance());

    block.Clear();
    renderer->SetPropertyBlock(block);
    // Setting an empty block counts as having none.
    EXPECT_FALSE(renderer->HasPropertyBlock());
}

}  // namespace
}  // namespace engine
