package turretmerge.host;

import java.math.BigInteger;
import java.security.interfaces.RSAPublicKey;

/** The host key's public half, as the RSA cipher takes it. */
final class HostPublicKey implements RSAPublicKey {
    private static final long serialVersionUID = 1L;
    private final BigInteger modulus;
    private final BigInteger publicExponent;

    HostPublicKey(BigInteger modulus, BigInteger publicExponent) {
        this.modulus = modulus;
        this.publicExponent = publicExponent;
    }

    @Override public BigInteger getModulus() { return modulus; }
    @Override public BigInteger getPublicExponent() { return publicExponent; }
    @Override public String getAlgorithm() { return "RSA"; }
    @Override public String getFormat() { return null; }
    @Override public byte[] getEncoded() { return null; }
}
