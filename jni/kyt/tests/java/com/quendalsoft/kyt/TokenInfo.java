package com.quendalsoft.kyt;

/** Test-only token information, filled by the translator binding. */
public final class TokenInfo {
  private String gloss;
  private String pos;
  private int opaqueFlags;

  public TokenInfo() {}

  public void setGloss(String gloss) {
    this.gloss = gloss;
  }

  public void setPos(String pos) {
    this.pos = pos;
  }

  public void setOpaqueFlags(int opaqueFlags) {
    this.opaqueFlags = opaqueFlags;
  }

  public String getGloss() {
    return gloss;
  }

  public String getPos() {
    return pos;
  }

  public int getOpaqueFlags() {
    return opaqueFlags;
  }
}
